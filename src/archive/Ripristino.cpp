#include "archive/Ripristino.h"


#include "archive/CartelleArchivio.h"
#include "archive/ChiaveInsieme.h"
#include "archive/Fusione.h"
#include "operators/ListeCentrali.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "platform/system/System.h"
#include "storage/Percorsi.h"
#include "storage/Salvaguardia.h"
#include "storage/Operazioni.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <openssl/crypto.h>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {
const QString kPrefissoDati = QStringLiteral(".Dati-ripristino-");
const QString kPrefissoBak = QStringLiteral(".Bak-copia-");

QString base(const QString& nome) { return nome.left(nome.size() - 4); }

QStringList codici_Di(const QString& anagraf)
{
    Database db(anagraf, OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti ORDER BY CodiceImp ASC"));
    QStringList codici;
    for (; !rs.eof(); rs.moveNext()) {
        const QString c = Codice_Otto(rs.text("CodiceImp"));
        if (Codice_Impianto_Valido(c) && !codici.contains(c)) codici << c;
    }
    return codici;
}

// Empties the encrypted access codes of the installations taken from a set (all of them, or those of
// `elenco`), in one transaction.
void svuota_Codici(Database& anagraf, bool tutti, const QString& elenco)
{
    platform::db::Transaction t(anagraf);
    auto rs = anagraf.openTable(QStringLiteral("Impianti"));
    for (; !rs.eof(); rs.moveNext()) {
        if (!tutti && !Impianto_InElenco(rs.field("CodiceImp"), elenco)) continue;
        const bool a = CodiceAccesso_Cifrato(rs.text("CodInstalla")), b = CodiceAccesso_Cifrato(rs.text("TeleSorvegl"));
        if (!a && !b) continue;
        rs.edit();
        if (a) rs.setField("CodInstalla", QString());
        if (b) rs.setField("TeleSorvegl", QString());
        rs.update();
    }
    t.commit();
}

// Removes the staged file of `nome` under any letter case, so that the copy's name is the only one.
void togli_Varianti(const QString& cartella, const QString& nome)
{
    for (const QString& f : QDir(cartella).entryList({nome}, QDir::Files))
        if (f != nome) QFile::remove(cartella + QLatin1Char('/') + f);
}
}  // namespace

QString Cartella_Sicurezza() { return platform::sys::programFolder() + QStringLiteral("/Bak"); }

bool E_CartellaSicurezza(const QString& cartella)
{
    return QFileInfo(cartella).absoluteFilePath() == QFileInfo(Cartella_Sicurezza()).absoluteFilePath();
}

QStringList Impianti_Registro() { return codici_Di(Percorso_Dati(kDbAnagraf)); }

bool Ripristino_ChiedeFrase(const InsiemeLetto& insieme)
{
    return insieme.chiave.nelSet.isEmpty() && !insieme.chiaveAvvolta.isEmpty() && !Avvolta_E_Propria(insieme.chiaveAvvolta);
}

QStringList Impianti_FuoriDalSet(const QStringList& registro, const InsiemeLetto& insieme)
{
    const QStringList voci = Voci_Elenco(insieme.elenco);
    QStringList fuori;
    for (const QString& c : registro)
        if (!voci.contains(c)) fuori << c;
    return fuori;
}

void Copia_Sicurezza()
{
    const QString dati = platform::sys::dataFolder();
    const Sospensione_Operazioni logIntero;  // its file alone is the whole log, as the copy takes it
    const QString tmp = Crea_CartellaTemporanea(platform::sys::programFolder(), kPrefissoBak);
    try {
        // Only what a set may hold: the ten archives, the installation databases, the alarm histories. The
        // list names what was copied, so that an installation without its alarm history restores all the same.
        QStringList impianti, storici;
        for (const QString& f : Database_DellaCartella(dati)) {
            const QString b = base(f);
            if (File_DiVoce(b) != f) continue;
            Copia_File(dati + QLatin1Char('/') + f, tmp + QLatin1Char('/') + f);
            if (Codice_Impianto_Valido(b)) impianti << b;
            else if (b.startsWith(QLatin1String("ALL"))) storici << b.mid(3);
        }
        QString elenco = kTestaSicurezza;
        for (const QString& c : impianti)
            elenco += storici.removeAll(c) ? Voce_Impianto(c) : c + QLatin1Char('|');
        for (const QString& c : storici) elenco += QStringLiteral("ALL") + c + QLatin1Char('|');
        // No key goes into the safety copy: it is restored onto this machine, whose key reads its codes.
        Scrivi_ElencoEManifesto(tmp, elenco);
        // The way back is read as a restore would read it before anything is replaced. Its databases are the
        // data folder's bytes (the manifest says so): a damage of theirs is the data's own, which the restore
        // is about to mend, and no reason to stop it.
        const InsiemeLetto letto = Leggi_Insieme(tmp, false);
        if (!letto.valido || letto.elenco != elenco)
            throw PlatformError(3343, QStringLiteral("The safety copy does not read back: %1").arg(letto.errore));
        const QString bak = Cartella_Sicurezza();
        if (QFileInfo(bak).isDir()) {
            Scambia_Cartelle(tmp, bak);
            Riporta_Sottocartelle(tmp, bak);  // a folder someone keeps in Bak (a backup set) is not ours to drop
            QDir(tmp).removeRecursively();    // the previous safety copy
        } else {
            Rinomina_Cartella(tmp, bak);
        }
    } catch (...) {
        QDir(tmp).removeRecursively();
        throw;
    }
}

EsitoRipristino Applica_Ripristino(const QString& origine, const InsiemeLetto& insieme, ModoRipristino modo,
                                   QString& strListaArchivi, bool operatoriConfermati, const QByteArray& chiaveSvolta)
{
    EsitoRipristino esito;
    QString staging;
    bool scambiato = false;
    const QString elencoPrima = strListaArchivi;
    try {
        if (!insieme.valido) throw PlatformError(3343, insieme.errore);
        const QString dati = platform::sys::dataFolder();
        // The log holds no connection to the file the swap takes away, and its file alone is the whole log.
        const Sospensione_Operazioni logIntero;
        staging = Crea_CartellaTemporanea(platform::sys::programFolder(), kPrefissoDati);
        for (const QString& f : QDir(dati).entryList(QDir::Files | QDir::Hidden))
            Copia_File(dati + QLatin1Char('/') + f, staging + QLatin1Char('/') + f);

        if (modo == ModoRipristino::SostituisciTutto) {
            // Every installation database and alarm history of the current registry goes, also those the
            // set does not hold; then every file the set lists takes its place.
            for (const QString& c : codici_Di(staging + QLatin1Char('/') + kDbAnagraf))
                for (const QString& f : QDir(staging).entryList({c + QStringLiteral(".*"), QStringLiteral("ALL") + c + QStringLiteral(".*")},
                                                                QDir::Files))
                    QFile::remove(staging + QLatin1Char('/') + f);
            for (const InsiemeLetto::File& f : insieme.file) {
                togli_Varianti(staging, f.neiDati);
                Copia_DalSet(origine, f, staging + QLatin1Char('/') + f.neiDati);
                Spunta_Voce(strListaArchivi, base(f.neiDati).toUpper(), true);
            }
        } else {
            esito.operatoriSenzaCodice = Aggiorna_archivi(staging, origine, insieme, strListaArchivi);
        }
        // The set's access codes come under this machine's key; the set's key never reaches the disk here.
        // A set whose wrapped key could not be opened gives its codes to no one: they are emptied, to be
        // typed again, rather than kept as text no key here reads.
        QByteArray chiave = Leggi_ChiaveDalSet(origine, insieme);
        const auto cancella = qScopeGuard([&] { OPENSSL_cleanse(chiave.data(), size_t(chiave.size())); });
        if (Ripristino_ChiedeFrase(insieme)) {
            chiave = chiaveSvolta;
            chiave.detach();
            if (chiave.isEmpty()) {
                Database nuovo(staging + QLatin1Char('/') + kDbAnagraf);
                svuota_Codici(nuovo, modo == ModoRipristino::SostituisciTutto, elencoPrima);
                esito.codiciDaRidigitare = true;
            }
        }
        if (!chiave.isEmpty()) {
            Database nuovo(staging + QLatin1Char('/') + kDbAnagraf);
            Porta_CodiciSottoChiave(nuovo, chiave);
        }
        if (!operatoriConfermati) {
            Database nuovo(staging + QLatin1Char('/') + kDbAnagraf);
            Database attuale(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
            Proteggi_Operatori(nuovo, attuale);
        }
        Scambia_Cartelle(staging, dati);
        scambiato = true;
        // The data as they were: the safety folder keeps their databases, and the folders kept in the data
        // folder go back there.
        esito.riuscito = true;
        try {
            Riporta_Sottocartelle(staging, dati);
            QDir(staging).removeRecursively();
        } catch (const std::exception&) {
            // kept beside the data folder; the next start moves what it still holds back
        }
    } catch (const std::exception& e) {
        std::tie(esito.numero, esito.errore) = Errore_Di(e);
    }
    if (!esito.riuscito) {
        esito.operatoriSenzaCodice.clear();
        esito.codiciDaRidigitare = false;
        strListaArchivi = elencoPrima;
        if (!staging.isEmpty() && !scambiato) QDir(staging).removeRecursively();
    }
    return esito;
}

void Pulisci_Residui()
{
    const QString programma = platform::sys::programFolder();
    Recupera_Scambio(programma + QStringLiteral("/Dati"));
    Recupera_Scambio(Cartella_Sicurezza());
    const QStringList residui = QDir(programma).entryList(
        {kPrefissoDati + QLatin1Char('*'), kPrefissoBak + QLatin1Char('*'), QStringLiteral("Dati.scambio"),
         QStringLiteral("Bak.scambio")},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& r : residui) {
        const QString residuo = programma + QLatin1Char('/') + r;
        const QString suo = r.startsWith(kPrefissoBak) || r.startsWith(QLatin1String("Bak")) ? Cartella_Sicurezza()
                                                                                            : programma + QStringLiteral("/Dati");
        try {
            Riporta_Sottocartelle(residuo, suo);
        } catch (const std::exception&) {
            continue;  // kept: what it holds is not lost
        }
        QDir(residuo).removeRecursively();
    }
    // With the data folder whole again, an installation rebuild cut short is undone.
    Recupera_Ricostruzioni();
}
