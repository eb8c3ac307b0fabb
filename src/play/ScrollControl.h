#pragma once
// The find list: the strip at the bottom of the play screen with one entry per kind the
// map asks for. A find centres the kind's entry, gives it a little punch and, once the
// kind is complete, sends it to the end of the strip in its complete look.
#include <map>
#include <string>
#include <vector>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "records/GameProgress.h"
#include "records/ItemGroup.h"

class ItemHunt;

class ScrollControl : public engine::SceneSingleton<ScrollControl> {
public:
  static constexpr float kScrollTime = 0.5f;
  static constexpr float kPauseBeforePunch = 0.95f;
  static constexpr float kPunchTime = 0.5f;
  static constexpr float kPunch = 1.3f;
  static constexpr float kPunchElasticity = 0.91f;
  static constexpr float kHighlightSize = 222;
  // The name label stands this far above the strip's top edge, over its entry. It stays a
  // child of the strip: inside the list's view it would be cut off with the entries.
  static constexpr float kNameGap = 12;
  static constexpr float kContentLift = 50;  // not in EVENT_DAILY
  // The clue line under the name: long enough to read twice, gone before it gets in the way.
  static constexpr float kClueSeconds = 4;
  static constexpr float kClueMargin = 24;  // strip units kept clear at either side
  static constexpr engine::Vec2 kCluePadding{22, 8};  // the text inside its backing

  engine::Weak<engine::ScrollView> myScrollRect;
  engine::Weak<engine::RectTransform> contentPanel;  // a direct child of myScrollRect
  engine::Weak<engine::Text> txtItemName;
  // The clue line: its text, and the backing it sits on (a sibling of txtItemName) whose
  // activity shows or hides it. Both optional; without a backing the text shows alone.
  engine::Weak<engine::Text> txtItemClue;
  engine::Weak<engine::RectTransform> clueBack;
  engine::Weak<engine::RectTransform> rect;  // the strip itself
  engine::Weak<engine::Node> scrollHighLight;
  engine::Weak<engine::RectTransform> target;  // the entry last scrolled to
  std::map<ItemGroup, engine::Weak<engine::RectTransform>> dicRectItems;

  // Strip units at the left of its top edge that something drawn over the name label takes
  // (the bottom panel's toggle); the label keeps clear of them.
  float nameLeftMargin = 0;

  // Entries sit in a row inside contentPanel; these are in contentPanel's units.
  float padding = 20;
  float spacing = 16;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  // Builds one entry per kind the map needs, from the found counts of the progress store.
  void Init(const std::vector<GameProgress>& gameProgress);
  // Centres the kind's entry and plays its attention animation; isPair also puts the pair
  // selection highlight on it.
  void ScroolTo(ItemGroup kind, bool isPair);
  // Centres the entry and shows the name label above it, over the strip's top edge.
  void ScroolTo(engine::RectTransform& entry, const std::string& itemName);
  // Hides the name label and its clue.
  void HideItemNameScroll();

  // Where found items fly to: the middle of the strip, in screen pixels.
  engine::Vec2 ScreenPosition() const;
  // The entries in strip order.
  std::vector<ItemHunt*> Entries() const;

private:
  bool built_ = false;  // Init has run once: later runs replace the entries
  void LayoutEntries();
  void CentreOn(engine::RectTransform& entry);
  void AfterScroll(engine::Weak<ItemHunt> hunt, bool isPair);
  void ShowPairHighlight(ItemHunt& hunt);
  void MoveToEnd(ItemHunt& hunt);
  engine::Node* Highlight();
  void PlaceName();
  void ShowClue(const std::string& clue);
  void HideClue();
  engine::Node* ClueNode() const;
  float PlaceClue(const engine::Rect& strip, float nameX);  // returns the height it takes

  engine::Weak<engine::RectTransform> nameEntry_;  // the entry the name label stands over
  int clueShowing_ = 0;  // counts showings, so an older one's timer leaves a newer clue alone

  engine::Listening listening_;
};
