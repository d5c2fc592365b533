/*
 * Looks the type up in the registry and calls that kind's maker, or returns nullptr when nothing
 * is registered.
 */
#include "kinds/factory.h"

#include "kinds/registry.h"

namespace ovel {

std::unique_ptr<Component> CreateComponent(OwnerType type) {
  const KindInfo* kind = FindKind(type);
  return kind ? kind->make() : nullptr;
}

}  // namespace ovel
