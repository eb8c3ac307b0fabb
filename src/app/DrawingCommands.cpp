#include "app/DrawingCommands.h"

#include "app/SimDriver.h"
#include "platform/JsonIO.h"
#include "platform/Picture.h"
#include "platform/Screenshot.h"

void RegisterDrawingCommands(SimDriver& driver) {
  driver.Register("shot", 1, [](SimDriver& d, const SimDriver::Args&) {
    const std::string path = d.RawFrom(0);  // a file name may hold spaces
    std::string error;
    if (!engine::SaveScreenshot(path, error)) d.Fail("shot cannot write " + path + ": " + error);
  });
  // The sharper steps of pictures on hand: how many, the sharpest, and their pages' memory.
  driver.Register("pictures", 0, [](SimDriver& d, const SimDriver::Args&) {
    const engine::PictureDetails& details = engine::Pictures().details();
    d.Print(engine::DumpJson(engine::Json{{"steps", details.readyCount()},
                                          {"sharpest", details.sharpestStep()},
                                          {"stepMB", static_cast<int>(details.bytes() >> 20)}}));
  });
}
