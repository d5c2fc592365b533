// Replays the drawing commands the painters recorded in WebAssembly (see
// src/render/surface/canvas_surface.h for the list's layout) on a Canvas 2D context.


export const OvelCanvas = (() => {
  const Op = {
    Save: 0, Restore: 1, Translate: 2, Rotate: 3, Scale: 4, Clip: 5, Antialias: 6, Pen: 7,
    Brush: 8, Line: 9, Polyline: 10, Polygon: 11, Rect: 12, Ellipse: 13, Arc: 14, Path: 15,
    FillRect: 16, Text: 17, Picture: 18,
  };
  const PenStyle = { Solid: 0, Dash: 1, Dot: 2, None: 3 };
  const caps = ['butt', 'square', 'round'];
  const joins = ['miter', 'bevel', 'round'];
  const anchors = ['left', 'center', 'right'];
  // The family every drawing asks for, then the installed CJK faces that stand in for it.
  const kFontStack = '"AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK SC", "Noto Sans CJK SC", ' +
                     '"SimSun", "Songti SC", serif';

  function colour(argb) {
    const a = Math.floor(argb / 0x1000000) & 0xff;
    const r = (argb >>> 16) & 0xff, g = (argb >>> 8) & 0xff, b = argb & 0xff;
    return a === 255 ? `rgb(${r},${g},${b})` : `rgba(${r},${g},${b},${a / 255})`;
  }

  // The part pictures as images, made once from their SVG text.
  function loadPictures(svgOf, count) {
    const images = [];
    const loads = [];
    for (let i = 0; i < count; ++i) {
      const svg = svgOf(i);
      const img = new Image();
      images.push(img);
      if (!svg) continue;
      loads.push(new Promise((resolve) => { img.onload = img.onerror = resolve; }));
      img.src = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    }
    return { images, ready: Promise.all(loads) };
  }

  // The context's state that the surface keeps but the canvas does not: crisp drawing
  // (a one-unit line then covers whole pixels, as an aliased QPainter draws it) and the pen
  // and brush switched off.
  function replay(ctx, nums, strings, pictures) {
    let state = { crisp: true, stroke: true, fill: false, width: 1 };
    const stack = [];
    let i = 0;
    const shift = () => (state.crisp && state.stroke ? (state.width % 2 === 1 ? 0.5 : 0) : 0);
    const stroke = () => { if (state.stroke) ctx.stroke(); };
    const fillStroke = () => { if (state.fill) ctx.fill(); stroke(); };
    // Strokes of odd widths on whole units are moved half a unit so that they fill whole
    // pixels instead of two half-covered rows.
    const strokeShifted = (draw, closed) => {
      const s = shift();
      if (closed && state.fill) {
        ctx.beginPath();
        draw(0);
        ctx.fill();
      }
      if (!state.stroke) return;
      ctx.beginPath();
      draw(s);
      ctx.stroke();
    };
    while (i < nums.length) {
      const op = nums[i++];
      switch (op) {
        case Op.Save: ctx.save(); stack.push({ ...state }); break;
        case Op.Restore: ctx.restore(); if (stack.length) state = stack.pop(); break;
        case Op.Translate: ctx.translate(nums[i], nums[i + 1]); i += 2; break;
        case Op.Rotate: ctx.rotate(nums[i++] * Math.PI / 180); break;
        case Op.Scale: ctx.scale(nums[i], nums[i + 1]); i += 2; break;
        case Op.Clip:
          ctx.beginPath();
          ctx.rect(nums[i], nums[i + 1], nums[i + 2], nums[i + 3]);
          ctx.clip();
          i += 4;
          break;
        case Op.Antialias: state.crisp = nums[i++] === 0; break;
        case Op.Pen: {
          const [c, w, style, cap, join] = nums.subarray(i, i + 5);
          i += 5;
          state.stroke = style !== PenStyle.None;
          state.width = w;
          ctx.strokeStyle = colour(c);
          // A zero-width pen is a cosmetic one-pixel line.
          ctx.lineWidth = w > 0 ? w : 1;
          ctx.lineCap = caps[cap];
          ctx.lineJoin = joins[join];
          const d = Math.max(w, 1);
          ctx.setLineDash(style === PenStyle.Dash ? [4 * d, 2 * d] : style === PenStyle.Dot ? [d, 2 * d] : []);
          break;
        }
        case Op.Brush:
          ctx.fillStyle = colour(nums[i]);
          state.fill = nums[i + 1] !== 0;
          i += 2;
          break;
        case Op.Line: {
          const [x1, y1, x2, y2] = nums.subarray(i, i + 4);
          i += 4;
          strokeShifted((s) => { ctx.moveTo(x1 + s, y1 + s); ctx.lineTo(x2 + s, y2 + s); }, false);
          break;
        }
        case Op.Polyline:
        case Op.Polygon: {
          const n = nums[i++];
          const pts = nums.subarray(i, i + 2 * n);
          i += 2 * n;
          strokeShifted((s) => {
            for (let k = 0; k < n; ++k) {
              if (k === 0) ctx.moveTo(pts[0] + s, pts[1] + s);
              else ctx.lineTo(pts[2 * k] + s, pts[2 * k + 1] + s);
            }
            if (op === Op.Polygon) ctx.closePath();
          }, op === Op.Polygon);
          break;
        }
        case Op.Rect: {
          const [x, y, w, h] = nums.subarray(i, i + 4);
          i += 4;
          strokeShifted((s) => ctx.rect(x + s, y + s, w, h), true);
          break;
        }
        case Op.Ellipse: {
          const [x, y, w, h] = nums.subarray(i, i + 4);
          i += 4;
          ctx.beginPath();
          ctx.ellipse(x + w / 2, y + h / 2, Math.abs(w / 2), Math.abs(h / 2), 0, 0, 2 * Math.PI);
          fillStroke();
          break;
        }
        case Op.Arc: {
          const [x, y, w, h, start, span] = nums.subarray(i, i + 6);
          i += 6;
          // The surface's angles turn counter-clockwise on screen, the canvas's clockwise.
          ctx.beginPath();
          ctx.ellipse(x + w / 2, y + h / 2, Math.abs(w / 2), Math.abs(h / 2), 0,
                      -start * Math.PI / 180, -(start + span) * Math.PI / 180, span > 0);
          stroke();
          break;
        }
        case Op.Path: {
          const n = nums[i++];
          ctx.beginPath();
          let closed = false;
          for (let k = 0; k < n; ++k) {
            const kind = nums[i++];
            if (kind === 0) { ctx.moveTo(nums[i], nums[i + 1]); i += 2; }
            else if (kind === 1) { ctx.lineTo(nums[i], nums[i + 1]); i += 2; }
            else if (kind === 2) {
              ctx.bezierCurveTo(nums[i], nums[i + 1], nums[i + 2], nums[i + 3], nums[i + 4], nums[i + 5]);
              i += 6;
            } else { ctx.closePath(); closed = true; }
          }
          if (closed && state.fill) ctx.fill();
          stroke();
          break;
        }
        case Op.FillRect: {
          const [x, y, w, h, c] = nums.subarray(i, i + 5);
          i += 5;
          const saved = ctx.fillStyle;
          ctx.fillStyle = colour(c);
          ctx.fillRect(x, y, w, h);
          ctx.fillStyle = saved;
          break;
        }
        case Op.Text: {
          const [x, y, anchor, px, weight, c, family, text] = nums.subarray(i, i + 8);
          i += 8;
          const saved = ctx.fillStyle;
          ctx.fillStyle = colour(c);
          // A hair off the whole pixel size: the Song faces carry hand-drawn bitmaps for whole
          // sizes, which the browser would take, while the desktop program draws the outlines.
          ctx.font = `${weight} ${px + 0.01}px "${strings[family]}", ${kFontStack}`;
          ctx.textAlign = anchors[anchor];
          ctx.textBaseline = 'alphabetic';
          ctx.fillText(strings[text], x, y);
          ctx.fillStyle = saved;
          break;
        }
        case Op.Picture: {
          const [index, x, y, w, h] = nums.subarray(i, i + 5);
          i += 5;
          const img = pictures[index];
          if (img && img.complete && img.naturalWidth > 0) ctx.drawImage(img, x, y, w, h);
          break;
        }
        default:
          throw new Error(`unknown drawing command ${op} at ${i - 1}`);
      }
    }
  }

  return { replay, loadPictures, fontStack: kFontStack };
})();
