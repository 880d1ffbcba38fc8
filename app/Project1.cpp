// The entry of Vantrel (Entry.h says what it does).
#include "Entry.h"

int main(int argc, char** argv) { return VantrelMain(argc, argv); }
