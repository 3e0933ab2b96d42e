#pragma once

// The checkout whose data files the tests read. Every test program gets this
// header included first and TVL_SOURCE_DIR defined as a call of the function,
// so that no test source carries the checkout's path: a compiled test then
// stays the same from one clone to the next and the compiler cache can reuse
// it.

// TVL_SOURCE_DIR from the environment when set (CTest sets it), else the
// checkout the program was built from.
const char* tvlTestSourceDir();

// The test room and the client programs of this build, for the tests that run
// them: the environment's TVL_TESTROOM and TVL_CLIENT when set, else the
// programs built beside the test. Programs that use them call
// tvl_use_test_programs() in CMake, which defines TVL_TESTROOM and TVL_CLIENT
// as these calls.
const char* tvlTestRoomProgram();
const char* tvlClientProgram();
