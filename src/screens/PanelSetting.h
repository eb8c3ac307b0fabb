#pragma once
// The settings panel of the home screen: music, sound and vibration switches, the comfort
// page's button, the privacy, terms and rating links, the advert-consent button for
// players under the GDPR rules, and, in test builds, the debug date controls that set the
// trusted clock.
//
// The component sits on the panel's root node; Show activates it. The scene references
// are filled by the panel's builder (src/scenes/SettingsPanel.cpp).
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PanelComfort;

class PanelSetting : public engine::Component {
public:
  // The switches as last shown.
  bool isMusicOn = true, isSoundOn = true, isVibOn = true;

  engine::Weak<engine::Button> buttonMusic, buttonSound, buttonVib;
  // Each switch's state picture shows sprOn or sprOff; its on mark or its off mark shows.
  engine::Weak<engine::Image> imgMusic, imgSound, imgVibration;
  engine::Picture sprOn, sprOff;
  engine::Weak<engine::Node> imgMuicON, imgMusicOFF, imgSoundON, imgSoundOFF, imgVibOn, imgVibOff;

  engine::Weak<engine::Button> btReConsen;
  // The comfort page, shown over this panel.
  engine::Weak<PanelComfort> panelComfort;

  // The debug date controls: one value label per field.
  engine::Weak<engine::Node> objCheat;
  engine::Weak<engine::Text> inputYear, inputMonth, inputDay, inputHour, inputMinute;

  // The build's own settings (app.json): the links are built from them alone. Empty: the
  // links stay closed.
  std::string makerHost;
  std::string packageId;

  // The debug date fields, in the order of `FieldLabel`.
  enum class Field { Year, Month, Day, Hour, Minute };
  static constexpr int kFirstCheatYear = 2000;  // the debug clock is off before this year
  static constexpr int kLastCheatYear = 2099;

  // Scene bindings.
  void Show();
  void Hide();
  void OnButtonMusic();
  void OnButtonSound();
  void OnButtonVib();
  void OnButtonPrivacy();
  void OnButtonTerm();
  void OnButtonRate();
  void OnButtonComfort();
  void Btn_CheatTime();
  // A stepper of the debug date: the field goes up or down by `step`, wrapping round
  // within its range (years stop at the ends), the day kept within its month.
  void StepCheatField(Field field, int step);

  // Reads the stored switches, shows them and applies music and sound to the channels.
  void SetupPanelSetting();

  const engine::LocalDateTime& cheatDate() const { return cheatDate_; }
  // Ticks of a local date-time, the form the game manager's clocks hold.
  static std::int64_t ToTicks(const engine::LocalDateTime& t);
  static engine::LocalDateTime FromTicks(std::int64_t ticks);

private:
  void ShowSwitch(bool isOn, const engine::Weak<engine::Image>& picture, const engine::Weak<engine::Node>& onMark,
                  const engine::Weak<engine::Node>& offMark);
  void ShowCheatDate();
  void LoadCheatDate();
  void Click();

  engine::LocalDateTime cheatDate_{};
};
