// libFuzzer target for the file viewer and the file check (run by bench/fuzz.sh viewer): any
// bytes are read through the models' layout tables; the view must account for what it
// reports, and the check must agree with it on whether the file is one of ours.
#include "returns/FileCheck.h"
#include "returns/FileViewer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FileView view = viewFile(bytes);
    if (view.lines.isEmpty() || (!view.recognized && view.faults != 0))
        std::abort();
    const FileCheck check = checkFile(bytes);
    if (check.recognized != view.recognized || (view.faults != 0 && check.clean()))
        std::abort();
    (void)check.report(QStringLiteral("fuzz"));
    return 0;
}
