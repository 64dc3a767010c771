#pragma once
// The error log: one file per run in the program folder, one line per trapped error.

#include <QString>
#include <exception>

struct LogErroreStato {
    QString strFileLog;     // this run's log file
    qint32 lngRigheLog = 0; // lines written in this run
};
LogErroreStato& StatoLogErrore();

// Chooses the run's file: the first missing LogError01.txt .. LogError09.txt, else an emptied LogError00.txt.
// Also routes the warnings of the platform layer into the log.
void Apri_LogErrore();
// Appends "n<TAB>date,time<TAB>Object.Procedure<TAB>number description". Never fails.
void Scrivi_LogErrore(const QString& procedura, int numero, const QString& descrizione);
// The same for a trapped exception (a platform failure carries its own number).
void Scrivi_LogErrore(const QString& procedura, const std::exception& errore);
