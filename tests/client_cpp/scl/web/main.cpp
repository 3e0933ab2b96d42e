// The toolkit's web-view tests, certificate checks as Chromium has them.

#include "support/WebTestMain.h"

int main(int argc, char** argv) { return tvltest::runWebTests(argc, argv, false); }
