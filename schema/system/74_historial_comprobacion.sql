/* What the check found in a file as it was written travels with its row, so that nobody
   reads the file again to know it: ERRORES and AVISOS count the findings, COMPROBACION is
   the check's report (null when it found nothing; both counts null for a row of before).
   A return of records written with its cover names the cover and its SHA-256. */
ALTER TABLE T_HISTORIAL
    ADD ERRORES INTEGER,
    ADD AVISOS INTEGER,
    ADD COMPROBACION BLOB SUB_TYPE 1,
    ADD CARATULA VARCHAR(255),
    ADD SHA256_CARATULA CHAR(64);
