#pragma once

#include "util/Error.h"

// What a command that asked for a capture says when it got nothing: the taxpayer, and why it
// may be — no link to its books, books that did not open, or `nadaQue` ("perceptores") when
// the books hold nothing of the kind.
tributra::Error nothingCaptured(int contribuyente, const QString& nadaQue = {});
