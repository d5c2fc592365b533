// The run as the watching panels see it: after every change the library's watch (the
// marked line, the monitor's contents, the timeline) is read once and handed to them.
import { app, page, on, emit } from './page_state.js';

export let lastWatch = null;

export function refreshWatch() {
  lastWatch = app.sim && page.loaded ? app.sim.watch() : null;
  emit('watch', lastWatch);
}

on('changed', refreshWatch);
on('language', refreshWatch);
