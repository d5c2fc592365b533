// The built-in kinds: every OVEL_BUILTIN_KIND line of the library's sources, collected by
// the build into builtin_kind_list.h (src/core/CMakeLists.txt), in owner type order.
#include "kinds/builtin_kinds.h"

#include <algorithm>
#include <vector>

#include "builtin_kind_list.h"

namespace ovel {

#define OVEL_DECLARE_KIND(Class) const KindInfo& OvelBuiltinKind_##Class();
OVEL_BUILTIN_KIND_LIST(OVEL_DECLARE_KIND)
#undef OVEL_DECLARE_KIND

std::span<const KindInfo* const> BuiltinKinds() {
  static const std::vector<const KindInfo*> kinds = [] {
#define OVEL_KIND_ADDRESS(Class) &OvelBuiltinKind_##Class(),
    std::vector<const KindInfo*> all = {OVEL_BUILTIN_KIND_LIST(OVEL_KIND_ADDRESS)};
#undef OVEL_KIND_ADDRESS
    std::stable_sort(all.begin(), all.end(), [](const KindInfo* a, const KindInfo* b) {
      return a->row.ownerType < b->row.ownerType;
    });
    return all;
  }();
  return kinds;
}

}  // namespace ovel
