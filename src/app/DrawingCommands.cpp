#include "app/DrawingCommands.h"

#include "app/SimDriver.h"
#include "platform/Screenshot.h"

void RegisterDrawingCommands(SimDriver& driver) {
  driver.Register("shot", 1, [](SimDriver& d, const SimDriver::Args&) {
    const std::string path = d.RawFrom(0);  // a file name may hold spaces
    std::string error;
    if (!engine::SaveScreenshot(path, error)) d.Fail("shot cannot write " + path + ": " + error);
  });
}
