#include "alarms/AperturaAllarmi.h"

#include "alarms/ListaAllarmi.h"

#include <system_error>
#include <utility>

AperturaAllarmi::AperturaAllarmi(c_ParamOper regola, FiltroAllarmi filtro, int righe, QString procedura)
    : procedura_(std::move(procedura))
{
    try {
        lista_ = std::thread([this, regola = std::move(regola), filtro = std::move(filtro), righe]() mutable {
            leggiLista(std::move(regola), std::move(filtro), righe);
        });
        avviata_ = true;
        testi_ = std::thread([this] { leggiTesti(); });
    } catch (const std::system_error&) {
        // Without a thread the window reads as it always did (the customers and descriptions at their first use).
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
        aperta_.emplace(ModelloAllarmi::Apri_Sorgente(Componi_Query(filtro, nonVisibili_), procedura_, righe));
    } catch (...) {
        aperta_.reset();  // the window reads it again itself
    }
}

void AperturaAllarmi::leggiTesti()
{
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
