/*
 * Builds the ItemGroup names from the same list as the enum, so both lookups agree with its
 * values.
 */
#include "records/ItemGroup.h"

#include "records/EnumNames.h"

namespace {

constexpr std::array<const char*, kItemGroupCount> kNames = {
#define SPYGLASS_ITEM_GROUP_NAME(name) #name,
    SPYGLASS_ITEM_GROUPS(SPYGLASS_ITEM_GROUP_NAME)
#undef SPYGLASS_ITEM_GROUP_NAME
};

// Catches a count set too high, which would leave null pointers at the table's end. A newly
// appended last kind must be named here.
static_assert(static_cast<int32_t>(ItemGroup::LD_yorkshire_dog) == kItemGroupCount - 1,
              "kItemGroupCount must follow the member list");

}  // namespace

const char* ToString(ItemGroup kind) { return EnumName(kind, kNames); }

std::optional<ItemGroup> ParseItemGroup(std::string_view name) { return EnumByName<ItemGroup>(name, kNames); }
