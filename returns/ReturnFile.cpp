/*
 * Every return file's default written message is whatever agency::grabada composes for the filing.
 */
#include "returns/ReturnFile.h"

#include "returns/AgencyFile.h"

QString ReturnFile::writtenMessage(const Filing& filing) {
    return agency::grabada(filing);
}
