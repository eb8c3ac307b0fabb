/*
 * Fills the popup from the level's entry and restarts the clock when the player is ready: Setup
 * picks the title and description by challenge, and the start button resumes PanelTime and hides
 * the popup.
 */
#include "screens/PopupTutSpecial.h"

#include "play/PanelTime.h"

void PopupTutSpecial::Setup(const LevelMapData& entry) {
  if (imgPop) imgPop->SetPicture(entry.lvSprite);
  // Still null after the switch for other challenges, whose labels then keep their text.
  const std::string* title = nullptr;
  const std::string* desc = nullptr;
  switch (entry.specialType) {
    case SpecialType::BENDY: title = &tittleBendy, desc = &descBendy; break;
    case SpecialType::THIEF: title = &tittleThief, desc = &descThief; break;
    case SpecialType::BALLOON: title = &tittleBallon, desc = &descBalloon; break;
    default: break;
  }
  if (title && txtTittle) txtTittle->text = *title;
  if (desc && txtDESC) txtDESC->text = *desc;
  if (btStart) {
    btStart->RemoveAllListeners();
    btStart->AddListener([this] { ButtonStart(); });
  }
}

void PopupTutSpecial::ButtonStart() {
  if (PanelTime::Exists()) PanelTime::instance->Resume();
  Hide();
}
