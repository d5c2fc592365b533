// The two recording instruments' descriptors.
#include "modules/audioas.h"
#include "modules/oscopes.h"

namespace ovel {
namespace {

using K = PortKind;

// ScopeProbe attaches only a recorder with one channel per pin, so the 8 here has to agree with
// TSimuOScopes::kChannels and stay within ScopeProbe::kMaxChannels.
constexpr PinGroup kScopePins[] = {{"A B C D E F G H", 8, 0, 16, 94, 12, 0, K::SCOPE_IN, 0}};
// With a single pin, this probe takes only a one-channel recorder.
constexpr PinGroup kAudioPins[] = {{"IN", 1, 0, 39, 73, 0, 0, K::SCOPE_IN, 0}};

constexpr PaletteItem kOScopesPalette[] = {
    {PaletteGroup::Other, 24, OVEL_TRANSLATE_NOOP("ovelapp", "示波器"), OwnerType::OScopes, "", 17,
     26, 0, 41},
};
constexpr PaletteItem kAudioasPalette[] = {
    {PaletteGroup::Other, 26, OVEL_TRANSLATE_NOOP("ovelapp", "单通道示波器"), OwnerType::Audioas,
     "", 19, 27, 0, 43},
};

}  // namespace

// The TSimuOScopes constructor hands this descriptor to ScopeProbe, so every instance gets its
// pins from the table above.
const KindInfo TSimuOScopes::kKind = {
    {"TSimuOScopes", OwnerType::OScopes, 17, 117, 100, kScopePins, false, 0},
    kOScopesPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "示波器：单击打开窗口，记录 A–H 八路信号"),
    MakeComponent<TSimuOScopes>,
};
OVEL_BUILTIN_KIND(TSimuOScopes)

const KindInfo TSimuAudioas::kKind = {
    {"TSimuAudioas", OwnerType::Audioas, 19, 80, 79, kAudioPins, false, 0},
    kAudioasPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "单通道示波器：单击打开窗口，记录 IN 脚的信号"),
    MakeComponent<TSimuAudioas>,
};
OVEL_BUILTIN_KIND(TSimuAudioas)

}  // namespace ovel
