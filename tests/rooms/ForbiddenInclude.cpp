// Built only by the rooms' tests, which expect it to stop at the second
// include: the first names a header its target sees, the second one of a room
// it may not see.
#include VANTREL_SEEN_HEADER
#include VANTREL_FORBIDDEN_HEADER
