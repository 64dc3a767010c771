#pragma once
// The alarm list's first screen read while the window is still being built: on worker threads, the operator's
// installations from the registry, the list's first page, the installations of its first rows, its length,
// the customers' names and the alarm descriptions. The window's first filling takes them (and waits only for
// what is not read yet); what the threads read is for the operator and filter given at the start alone.

#include "alarms/ArchivioAllarmi.h"
#include "operators/ParamOper.h"

#include <QStringList>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>

class AperturaAllarmi {
public:
    // Begins the reads for the operator's rule `regola` and the filter `filtro` as they are now (copies), the
    // installations of the first `righe` rows among them. When no thread can be started nothing is begun.
    AperturaAllarmi(c_ParamOper regola, FiltroAllarmi filtro, int righe, QString procedura);
    ~AperturaAllarmi();  // joins the threads (a list not taken is dropped)
    AperturaAllarmi(const AperturaAllarmi&) = delete;
    AperturaAllarmi& operator=(const AperturaAllarmi&) = delete;

    // Whether the reads were begun: only then may the window take them.
    bool Avviata() const { return avviata_; }
    // The installations the operator may not see, as Impianti_NonVisibili gives them (waits for them);
    // throws what that read threw. Only when Avviata().
    QStringList NonVisibili(qint64* righe);
    // The list read for `sorgente`, when it is the query the reads began with (same file, conditions and values):
    // waits for it. Nothing otherwise, or when it was taken already.
    std::optional<ListaAperta> Lista(const SorgenteAllarmi& sorgente);

private:
    void leggiLista(c_ParamOper regola, FiltroAllarmi filtro, int righe);
    void leggiTesti();
    void attendi();

    QString procedura_;
    QString archivio_;  // the recent-alarm archive's path, named on the thread that begins the reads
    std::promise<QString> chiave_;  // its key column, read beside the registry (empty: not read)
    std::thread lista_, testi_;
    // Written by the threads, read once they are joined.
    QStringList nonVisibili_;
    qint64 righeRegistro_ = -1;
    std::exception_ptr guastoRegistro_;
    std::optional<ListaAperta> aperta_;
    std::optional<QHash<qint64, QString>> clienti_;
    std::optional<QHash<qint64, qint64>> descrizioni_;
    bool avviata_ = false;
    bool testiAvviati_ = false;  // set before the list's thread starts, which reads it
    bool presa_ = false;
};
