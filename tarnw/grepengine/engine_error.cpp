/*
 * Throws the message as an EngineFatalError, null becoming empty text.
 */
#include "engine_error.h"

void FatalError(const char* message) { throw EngineFatalError{message ? message : ""}; }
