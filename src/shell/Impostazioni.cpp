#include "shell/Impostazioni.h"

#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/profile/Profile.h"
#include "platform/system/System.h"
#include "shell/FrmLingua.h"
#include "shell/LogErrore.h"
#include "storage/Percorsi.h"

#include <QFile>

namespace {
const QString kLinguaggio = QStringLiteral("linguaggio");
const QString kSetup = QStringLiteral("setup");
constexpr int kMaxTesto = 254;  // the longest value a key holds

QString file() { return platform::sys::settingsFile(); }

QString leggiTesto(const QString& sezione, const QString& chiave, const QString& predefinito)
{
    QString v = platform::profile::getString(file(), sezione, chiave, predefinito);
    const int zero = v.indexOf(QChar(0));
    if (zero >= 0) v.truncate(zero);
    return v.left(kMaxTesto);
}

void scriviTesto(const QString& sezione, const QString& chiave, const QString& valore)
{
    platform::profile::writeString(file(), sezione, chiave, valore);  // a failed write leaves the file as it was
}

// Integers are written with one blank before a number that is not negative, as the profile functions do.
QString numero(qint32 n) { return n < 0 ? QString::number(n) : " " + QString::number(n); }
}  // namespace

void SetupStato::reset() { *this = SetupStato(); }

QString Visore3D_Predefinito() { return QStringLiteral("DUVOD3I/PERLOMANDRA3D.EXE"); }

SetupStato& Impostazioni()
{
    static SetupStato s;
    return s;
}

QString FileBackup_Predefinito() { return platform::sys::programFolder() + "/Dati/Sistema.txt"; }

QString Tipo_Modem(const QString& ini)
{
    // The first start reads the settings before the databases exist: nothing is created to look.
    const QString percorso = platform::sys::programFolder() + "/Dati/" + kDbSistema;
    if (!QFile::exists(percorso)) return {};
    try {
        platform::db::Database db(percorso, platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT Modem FROM MODEMS WHERE Config = ? ORDER BY rowid", {ini}).toString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Setup.Tipo_Modem", e);
        return {};
    }
}

bool Leggi_Setup()
{
    SetupStato& s = Setup();
    // The variables start the run empty and 0, so a key present with an empty value or with 0 (or with text
    // that is no number) leaves them empty or 0, and a missing key gives the default.
    s.strDizionario = leggiTesto(kLinguaggio, "dizionario", {});
    s.strModemIni = leggiTesto(kSetup, "ModemIni", "Not Used");
    s.strModemHangUp = leggiTesto(kSetup, "ModemHangUp", "Not Used");
    s.strTipoModem = Tipo_Modem(s.strModemIni);
    s.intBaudRate = platform::profile::getInt(file(), kSetup, "BaudRate", 4800);
    s.intComm = platform::profile::getInt(file(), kSetup, "Comm", 1);
    s.intTipoLinea = platform::profile::getInt(file(), kSetup, "Tel_232", 1);
    s.strSquillo = leggiTesto(kSetup, "Squillo", "DP");
    s.intEventi = platform::profile::getInt(file(), kSetup, "Eventi", 300);
    s.intCancellaEventi = platform::profile::getInt(file(), kSetup, "CancellaEventi", 0);
    s.intBkpSistema = platform::profile::getInt(file(), kSetup, "BkpSistema", 0);
    s.strFileBackup = leggiTesto(kSetup, "FileBackup", FileBackup_Predefinito());
    s.strCommDevice = leggiTesto(kSetup, "CommDevice", {});
    s.strVisore3D = leggiTesto(kSetup, "Visore3D", Visore3D_Predefinito());

    if (s.strDizionario.isEmpty()) {
        const QString scelto = FrmLingua::Scegli();
        if (scelto.isEmpty()) return false;
        s.strDizionario = scelto;
    }
    Sessione().strFormatoCom = QStringLiteral(",E,7,1");
    s.intHandshaking = 0;
    return true;
}

void Scrivi_Setup()
{
    SetupStato& s = Setup();
    scriviTesto(kLinguaggio, "dizionario", s.strDizionario);
    scriviTesto(kSetup, "ModemIni", s.strModemIni);
    s.strTipoModem = Tipo_Modem(s.strModemIni);
    scriviTesto(kSetup, "ModemHangUp", s.strModemHangUp);
    scriviTesto(kSetup, "BaudRate", numero(s.intBaudRate));
    scriviTesto(kSetup, "Comm", numero(s.intComm));
    scriviTesto(kSetup, "Tel_232", numero(s.intTipoLinea));
    scriviTesto(kSetup, "Squillo", s.strSquillo);
    scriviTesto(kSetup, "Eventi", numero(s.intEventi));
    scriviTesto(kSetup, "CancellaEventi", numero(s.intCancellaEventi));
    scriviTesto(kSetup, "BkpSistema", numero(s.intBkpSistema));
    scriviTesto(kSetup, "FileBackup", s.strFileBackup);
    scriviTesto(kSetup, "CommDevice", s.strCommDevice);
    scriviTesto(kSetup, "Visore3D", s.strVisore3D);
}

void Scrivi_Livello(int livello) { scriviTesto(kSetup, "Livello", numero(livello)); }
