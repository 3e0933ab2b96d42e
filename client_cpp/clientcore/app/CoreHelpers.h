#pragma once

// Small process-wide helpers of the client core: the UI idiom, the folders
// of the installation, the log rotation, text files and the system browser.

#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

void setUiIdiom(int idiom);
int uiIdiom();
bool isDesktopIdiom();
bool isTabletIdiom();
bool isXPhone();

// The platform name put into web page addresses ("desktop").
tvl::base::CStringUtf8& platformName();

// The user's data folder ("~/.local/share" here), "tarvoline", "/".
tvl::base::CStringUtf8 getAppSupportFolder();
// The user's cache folder ("~/.cache" here), "Tarvoline", "/".
tvl::base::CStringUtf8 getAppDataFolder();
// The application data folder followed by "content/".
tvl::base::CStringUtf8 getContentFolder();
tvl::base::CStringUtf8 getAppDataPath(const tvl::base::CStringUtf8& name);
// The content shipped with the program: the folder named by the environment
// variable TARVOLINE_RESOURCES, else the executable's folder, then "content/".
tvl::base::CStringUtf8 getBundleContentFolder();
tvl::base::CStringUtf8 getApplicationDir();
std::vector<tvl::base::CStringUtf8> getCommandLineArguments();
// The whole text of a file or Qt resource; empty when it cannot be read.
tvl::base::CStringUtf8 readTextFile(const tvl::base::CStringUtf8& path);
// Opens an address in the system browser; the session token never rides
// along unless the address was built for a trusted https host.
void openUrlInBrowser(const tvl::base::CStringUtf8& url);
int localTimeZoneOffsetMinutes();
// Milliseconds since the program's static objects were made (its start).
std::int64_t processUptimeMs();

// Keeps four generations of "log%1.txt" in the folder (which ends with "/"):
// log3 <- log2 <- log1 <- log; a failed rename copies instead.
void rotateLogFiles(const tvl::base::CStringUtf8& logFolder);

}  // namespace cc
}  // namespace Poker
