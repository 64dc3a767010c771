#include "families/pask/ConfigPask.h"

#include "families/pask/SequenzePask.h"
#include "families/pask/stores/StorePask.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Salvaguardia.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "shell/FrmMsgBox.h"

namespace {

const QString kNomeLog = QStringLiteral("FrmAnImpianto.UpConfigPask");

int at(const QByteArray& r, int pos) { return static_cast<unsigned char>(r.at(pos - 1)); }

}  // namespace

bool Leggi_ConfigPask(const QByteArray& r, bool pasq, ConfigPask& c)
{
    if (r.size() < (pasq ? 9 : 8)) return false;
    c.ClsIngressi = static_cast<qint16>(at(r, 1) + at(r, 2) + (pasq ? at(r, 7) : 0));
    c.ClsUscite = static_cast<qint16>(at(r, 3));
    c.Tastiere = static_cast<qint16>(at(r, 4));
    c.Telecomandi = static_cast<qint16>(at(r, 5) + at(r, 6));
    const int alto = pasq ? 8 : 7;
    c.CRC = at(r, alto) * 256 + at(r, alto + 1);
    return true;
}

EsitoConfigPask UpConfigPask(const QString& codice, bool pasq, const QByteArray& risposta,
                             const std::function<bool()>& caricaCattura)
{
    if (risposta.size() < 8) return EsitoConfigPask::Ignorata;
    ConfigPask c;
    if (!Leggi_ConfigPask(risposta, pasq, c)) {
        Scrivi_LogErrore(kNomeLog, 9, QStringLiteral("The configuration reply of a Pasq panel has %1 bytes, 9 are needed")
                                          .arg(risposta.size()));
        return EsitoConfigPask::Fallita;
    }
    switch (PaskDbConfCheck(codice, c.CRC, false)) {
    case ConfrontoConfPask::Uguale: return EsitoConfigPask::Uguale;
    case ConfrontoConfPask::Illeggibile:
        Scrivi_LogErrore(kNomeLog, 0, QStringLiteral("The stored check word could not be read: no capture is offered"));
        return EsitoConfigPask::Fallita;
    case ConfrontoConfPask::Diverso: break;
    }
    if (!caricaCattura) {
        Scrivi_LogErrore(kNomeLog, 0, QStringLiteral("The panel's configuration differs from the store; its capture needs "
                                                     "the whole upload of the family, not in this build"));
        return EsitoConfigPask::Fallita;
    }
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(161), Leggi_Dizionario(260)) == 0)
        return EsitoConfigPask::Rifiutata;
    // Nothing stored goes before the panel's configuration is read whole: the upload runs over the stored
    // devices, and only then are the devices it did not report removed and the counts and check word stored.
    // Anything short of that puts the database back as it was.
    Salvaguardia guardia(codice, kNomeLog);
    if (!guardia.pronta()) return EsitoConfigPask::Fallita;
    PaskConfRec nuova = PaskConfNew();
    nuova.ClsIngressi = c.ClsIngressi;
    nuova.ClsUscite = c.ClsUscite;
    nuova.Tastiere = c.Tastiere;
    nuova.Telecomandi = c.Telecomandi;
    nuova.CRC = c.CRC;
    StatoCatturaPask().attesi = nuova;
    // The blocks of the upload stamp the registry one by one: a failed capture puts the stamps back with the
    // database, so that no page shows a date of data that are no longer there.
    const std::optional<QVariantMap> timbri = Timbri_Carico(codice);
    const auto fallita = [&] {
        if (!guardia.ripristina())
            Scrivi_LogErrore(kNomeLog, 0, QStringLiteral("The database keeps what the failed capture stored; the copy of the "
                                                         "previous one is beside it"));
        else if (timbri && !Riporta_Timbri(codice, *timbri))
            Scrivi_LogErrore(kNomeLog, 0, QStringLiteral("The upload dates of the failed capture stay in the registry"));
        return EsitoConfigPask::Fallita;
    };
    if (caricaCattura()) return fallita();
    if (!PaskDbDeviceReset(codice, StatoCatturaPask().trovati) || !PaskDbConfEdit(codice, 0, nuova) ||
        !PaskDbConfEdit(codice, 1, nuova)) {
        Scrivi_LogErrore(kNomeLog, 0, QStringLiteral("The panel's configuration could not be stored"));
        return fallita();
    }
    guardia.conferma();
    return EsitoConfigPask::Catturata;
}
