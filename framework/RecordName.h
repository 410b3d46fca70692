#pragma once

#include <QString>

namespace framework {

// How the messages about a module's record name it: "esta declaración", "abrirla".
struct RecordName {
    QString este = QStringLiteral("este registro");
    QString abrirlo = QStringLiteral("abrirlo");

    // A return's, whether a module has it on screen or the command line is filing it.
    static RecordName declaracion() {
        return {QStringLiteral("esta declaración"), QStringLiteral("abrirla")};
    }
};

} // namespace framework
