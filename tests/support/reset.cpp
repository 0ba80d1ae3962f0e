#include "reset.h"

#include "core/state_reset.h"

// Every module's records register their reset where they are defined: a
// test binary resets exactly the state it links.
void ResetAllState() { rt::ResetRegisteredState(); }
