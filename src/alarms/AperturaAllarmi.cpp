#include "alarms/AperturaAllarmi.h"

#include "alarms/ListaAllarmi.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <system_error>
#include <utility>

AperturaAllarmi::AperturaAllarmi(c_ParamOper regola, FiltroAllarmi filtro, int righe, QString procedura)
    : procedura_(std::move(procedura)), archivio_(Percorso_Dati(kDbAllarmi))
{
    // Without a thread (or with an engine that reads on one thread alone) the window reads as it always did: the
    // key, customers and descriptions where it needs them.
    if (!platform::db::readsOnThreads()) return;
    try {
        testi_ = std::thread([this] { leggiTesti(); });
        testiAvviati_ = true;
    } catch (const std::system_error&) {
    }
    try {
        lista_ = std::thread([this, regola = std::move(regola), filtro = std::move(filtro), righe]() mutable {
            leggiLista(std::move(regola), std::move(filtro), righe);
        });
        avviata_ = true;
    } catch (const std::system_error&) {
    }
}

AperturaAllarmi::~AperturaAllarmi() { attendi(); }

void AperturaAllarmi::attendi()
{
    if (lista_.joinable()) lista_.join();
    if (testi_.joinable()) testi_.join();
}

void AperturaAllarmi::leggiLista(c_ParamOper regola, FiltroAllarmi filtro, int righe)
{
    try {
        nonVisibili_ = Impianti_NonVisibili(regola, &righeRegistro_);
    } catch (...) {
        guastoRegistro_ = std::current_exception();
        return;
    }
    try {
        SorgenteAllarmi sorgente = Componi_Query(filtro, nonVisibili_);
        // The key read beside the registry, when it is this source's (else, or when it could not be read, the
        // list reads it itself).
        std::future<QString> chiave = chiave_.get_future();
        if (sorgente.percorso == archivio_ && testiAvviati_) sorgente.chiave = chiave.get();
        aperta_.emplace(ModelloAllarmi::Apri_Sorgente(std::move(sorgente), procedura_, righe));
    } catch (...) {
        aperta_.reset();  // the window reads it again itself
    }
}

void AperturaAllarmi::leggiTesti()
{
    QString chiave;
    try {
        chiave = ModelloAllarmi::Colonna_Chiave(archivio_);
    } catch (...) {
        chiave.clear();
    }
    chiave_.set_value(chiave);
    try {
        clienti_ = Leggi_NomiClienti();
    } catch (...) {
        clienti_.reset();
    }
    try {
        descrizioni_ = Leggi_DescrizioniAllarmi();
    } catch (...) {
        descrizioni_.reset();
    }
}

QStringList AperturaAllarmi::NonVisibili(qint64* righe)
{
    attendi();
    if (guastoRegistro_) std::rethrow_exception(guastoRegistro_);
    if (righe) *righe = righeRegistro_;
    return nonVisibili_;
}

std::optional<ListaAperta> AperturaAllarmi::Lista(const SorgenteAllarmi& sorgente)
{
    attendi();
    if (presa_ || !aperta_) return std::nullopt;
    const SorgenteAllarmi& letta = aperta_->sorgente;
    if (letta.percorso != sorgente.percorso || letta.dove != sorgente.dove || letta.parametri != sorgente.parametri ||
        letta.archivio != sorgente.archivio || letta.larghe != sorgente.larghe ||
        (!sorgente.chiave.isEmpty() && letta.chiave != sorgente.chiave))
        return std::nullopt;
    presa_ = true;
    ListaAperta a = std::move(*aperta_);
    aperta_.reset();
    a.clienti = std::move(clienti_);
    a.descrizioni = std::move(descrizioni_);
    return a;
}
