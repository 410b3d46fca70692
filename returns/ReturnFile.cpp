#include "returns/ReturnFile.h"

#include "returns/AgencyFile.h"

QString ReturnFile::writtenMessage(const QString& ruta, const FileCheck& check) {
    return agency::grabada(ruta, check);
}
