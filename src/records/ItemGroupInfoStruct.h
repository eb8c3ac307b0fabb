#pragma once

#include <string>

#include "records/ItemGroup.h"

// The catalogue entry of one kind. Pictures and templates are referred to by name; empty means
// absent.
struct ItemGroupInfoStruct {
  ItemGroup itemGroup = ItemGroup::NONE;
  std::string itemSprite;  // the generic in-scene item, pair marker, found popup; the list without itemUI
  std::string itemName;    // shown in the find list and the found popup
  std::string anim;        // animated object placed instead of the generic picture
  std::string itemUI;      // find-list picture
  std::string fxFound;     // in-scene effect; a kind with one never opens the found popup
};

template <class V>
void Fields(V&& v, ItemGroupInfoStruct& r) {
  v("itemGroup", r.itemGroup);
  v("itemSprite", r.itemSprite);
  v("itemName", r.itemName);
  v("anim", r.anim);
  v("itemUI", r.itemUI);
  v("fxFound", r.fxFound);
}
