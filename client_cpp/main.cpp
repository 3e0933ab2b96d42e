// Program entry of the Tarvoline client.
#include "clientcore/app/Placeholders.h"

int main(int argc, char** argv)
{
    return Poker::main::mainWrapped(argc, argv);
}
