// The entry of Vantrel (Entry.h says what it does).
#include "Entry.h"

int main(int, char** argv) { return RunVantrel(argv[0]); }
