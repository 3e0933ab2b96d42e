// The web-view form tests: pages come from the tests' own https server,
// whose certificate Chromium takes only when told to.

#include "support/WebTestMain.h"

int main(int argc, char** argv) { return tvltest::runWebTests(argc, argv, true); }
