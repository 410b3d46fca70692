/* What was filed: one row per file of a return written for the agency, by any window, the
   command line or the quarter close. A file is told apart by its SHA-256, so the one
   presented can be recognised among copies. */
CREATE GENERATOR GEN_HISTORIAL;

CREATE TABLE T_HISTORIAL (
    ID INTEGER NOT NULL,
    CONTRIBUYENTE INTEGER NOT NULL,
    MODELO VARCHAR(3) NOT NULL,
    EJERCICIO SMALLINT NOT NULL,
    PERIODO VARCHAR(2) NOT NULL,
    CLASE VARCHAR(1) NOT NULL,
    FICHERO VARCHAR(255),
    MOMENTO TIMESTAMP NOT NULL,
    BYTES INTEGER NOT NULL,
    SHA256 CHAR(64) NOT NULL,
    CASILLA VARCHAR(3),
    IMPORTE D_IMPORTE,
    REEMPLAZA INTEGER,
    CONSTRAINT PK_HISTORIAL PRIMARY KEY (ID)
);
/* CLASE: O ordinary, C complementary, S substitute. REEMPLAZA: the ID of the earlier
   ordinary file of the same key that this one replaces, when the user said so. */
CREATE INDEX IX_HISTORIAL_CLAVE ON T_HISTORIAL (CONTRIBUYENTE, MODELO, EJERCICIO, PERIODO);
