#pragma once
// The daily content's pieces of the scenes: the calendar tab (home panel 4) with its own chest
// panel, the event panel (home panel 1) with the daily event's view, the seasonal rules object
// of the boot scene, and the daily event's run clock and result popup of the play scene.
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Template.h"

class EventPanelManager;
class UIHomeManager;

// Fills `panel` (the home screen's panel 4) with the calendar; `root` takes its chest panel.
void BuildCalendarPanel(engine::Node& panel, engine::Node& root);
// Fills `panel` (the home screen's panel 1) with the event panel and the daily event's view;
// `root` takes the chests' reward popups.
void BuildEventPanel(engine::Node& panel, engine::Node& root);
// The event panel's seasonal view, with its card and trail templates.
void BuildSeasonalView(engine::Node& panel, EventPanelManager& switcher);
void RegisterSeasonalTemplates(engine::Templates& templates);
// The seasonal rules object, kept for the whole run, with the pack's daily-event settings.
void AddEventManager(engine::Scene& boot);

// The play scene's templates: the run clock ("UIEventDaily") and the result popup
// ("PopupWinDailyEvent"), under the names the builders give GameConfig and GameManager.
inline constexpr const char* kUIEventDailyTemplate = "UIEventDaily";
inline constexpr const char* kPopupWinDailyEventTemplate = "PopupWinDailyEvent";
void RegisterDailyEventTemplates(engine::Templates& templates);
