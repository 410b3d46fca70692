#pragma once

#include "util/Error.h"

#include <QString>

// What a draft or the letters say of a return nobody prepared: they show a stored one and
// never make one.
tributra::Error nothingToShow(const QString& modelo, int contribuyente, const QString& periodo = {});
