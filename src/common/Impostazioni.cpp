/*
 * Moves the settings between the settings file and one shared SetupStato. Leggi_Setup fills the
 * struct key by key, cutting texts to length and checking numbers against a range, then lets the
 * installed hooks complete it; Scrivi_Setup writes the struct back. The hooks sit in one Agganci
 * object apart from the settings, so they take part only in reads and writes made after they were
 * installed. Impostazioni_Illeggibili looks at the raw file instead and changes no setting.
 */
#include "common/Impostazioni.h"

#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "platform/profile/Profile.h"
#include "platform/system/System.h"

#include <QFile>
#include <QRegularExpression>


namespace {
const QString kLinguaggio = QStringLiteral("linguaggio");
const QString kSetup = QStringLiteral("setup");
constexpr int kMaxTesto = 254;  // the longest value a key holds

QString file() { return platform::sys::settingsFile(); }

struct Agganci {
    std::function<QString()> scegliLingua;
    std::function<QString(const QString&)> tipoModem;
    std::function<void()> dopoLettura;
};
// Built at first use, so a hook installed while other static objects are still being constructed
// finds it ready.
Agganci& agganci()
{
    static Agganci a;
    return a;
}
QString tipoModem(const QString& ini) { return agganci().tipoModem ? agganci().tipoModem(ini) : QString(); }

// The text ends at its first NUL character, if it has one, and the length limit applies to what is
// left.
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

// An integer key: missing gives the default; a value that is not a whole number within its range keeps the
// default too, and says so in the error log (a damaged or hand-edited file must not switch features off).
qint32 leggiIntero(const QString& chiave, qint32 predefinito, qint32 minimo, qint32 massimo, QStringList* scartate)
{
    // Stands for a missing key, so that an empty one can be told from it. With "Comm=" the text is
    // empty, the conversion fails, and port 1 is used, logged and listed in scartate; with no Comm
    // line, port 1 is used silently.
    const QString assente = QStringLiteral("\x01");
    const QString testo = platform::profile::getString(file(), kSetup, chiave, assente);
    if (testo == assente) return predefinito;
    bool numero = false;
    // Parsed in 64 bits so that the range is checked before narrowing: 4294972096 would become
    // 4800 if cut to 32 bits first, but here it exceeds the maximum and is refused.
    const qlonglong v = testo.trimmed().toLongLong(&numero);
    if (numero && v >= minimo && v <= massimo) return qint32(v);
    Scrivi_LogErrore("Setup.Leggi_Setup", 0,
                     QStringLiteral("The setting %1=%2 of [setup] is not a number from %3 to %4: %5 is used")
                         .arg(chiave, testo.left(40)).arg(minimo).arg(massimo).arg(predefinito));
    if (scartate) *scartate << chiave + QLatin1Char('=') + testo.trimmed().left(40);
    return predefinito;
}

// Integers are written with one blank before a number that is not negative, as the profile functions do.
QString numero(qint32 n) { return n < 0 ? QString::number(n) : " " + QString::number(n); }
}  // namespace

// Assigning a fresh struct covers every field, including one added later. strFileBackup and
// strVisore3D have no initialiser, so they stay empty until Leggi_Setup supplies their defaults.
void SetupStato::reset() { *this = SetupStato(); }

QString Visore3D_Predefinito() { return QStringLiteral("DUVOD3I/PERLOMANDRA3D.EXE"); }

SetupStato& Impostazioni()
{
    static SetupStato s;
    return s;
}

QString FileBackup_Predefinito() { return platform::sys::programFolder() + "/Dati/Sistema.txt"; }

bool Leggi_Setup(QStringList* scartate)
{
    SetupStato& s = Setup();
    // A text key present with an empty value leaves its variable empty; a missing key gives the default.
    s.strDizionario = leggiTesto(kLinguaggio, "dizionario", {});
    s.strModemIni = leggiTesto(kSetup, "ModemIni", "Not Used");
    s.strModemHangUp = leggiTesto(kSetup, "ModemHangUp", "Not Used");
    // Needs strModemIni already read, since the model is looked up from that string.
    s.strTipoModem = tipoModem(s.strModemIni);
    s.intBaudRate = leggiIntero("BaudRate", 4800, 1, 4000000, scartate);
    s.intComm = leggiIntero("Comm", 1, 1, 256, scartate);
    s.intTipoLinea = leggiIntero("Tel_232", 1, 0, 2, scartate);
    s.strSquillo = leggiTesto(kSetup, "Squillo", "DP");
    s.intEventi = leggiIntero("Eventi", 300, 0, 32767, scartate);
    s.intCancellaEventi = leggiIntero("CancellaEventi", 0, 0, 1, scartate);
    s.intBkpSistema = leggiIntero("BkpSistema", 0, 0, 1, scartate);
    s.strFileBackup = leggiTesto(kSetup, "FileBackup", FileBackup_Predefinito());
    s.strCommDevice = leggiTesto(kSetup, "CommDevice", {});
    s.strVisore3D = leggiTesto(kSetup, "Visore3D", Visore3D_Predefinito());

    if (s.strDizionario.isEmpty()) {
        // The choice is kept in memory only; it reaches the file at the next Scrivi_Setup. When
        // the chooser is left, the variables read above keep their new values, but the hook after
        // the read does not run.
        const QString scelto = agganci().scegliLingua ? agganci().scegliLingua() : QString();
        if (scelto.isEmpty()) return false;
        s.strDizionario = scelto;
    }
    if (agganci().dopoLettura) agganci().dopoLettura();
    // Set after the hook, so a value the hook gave this variable would not survive.
    s.intHandshaking = 0;
    return true;
}

bool Impostazioni_Illeggibili()
{
    QFile f(file());
    if (!f.exists()) return false;
    QByteArray testo;
    // At most 1 MiB is examined. A file that exists but cannot be opened becomes "?", which passes
    // the empty test below and matches no section, so it is reported as unreadable rather than as
    // absent.
    if (f.open(QIODevice::ReadOnly)) testo = f.read(1 << 20);
    else testo = "?";
    // An empty file is as good as none; one with text but no section of ours is no settings file.
    if (testo.trimmed().isEmpty()) return false;
    // A section header must stand alone on its line, in any letter case: " [Setup] " counts,
    // "[setup2]" does not. The optional \r accepts Windows line ends, which would otherwise keep $
    // from matching.
    static const QRegularExpression sezione(QStringLiteral("^[ \\t]*\\[(linguaggio|setup)\\][ \\t]*\\r?$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    if (sezione.match(QString::fromLatin1(testo)).hasMatch()) return false;
    Scrivi_LogErrore("Setup.Leggi_Setup", 0,
                     QStringLiteral("The settings file %1 holds no settings (%2 bytes): the defaults are used")
                         .arg(file()).arg(f.size()));
    return true;
}

void Scrivi_Setup()
{
    SetupStato& s = Setup();
    scriviTesto(kLinguaggio, "dizionario", s.strDizionario);
    scriviTesto(kSetup, "ModemIni", s.strModemIni);
    // Derived again because a window may have changed strModemIni since the last read; the model
    // itself has no key in the file.
    s.strTipoModem = tipoModem(s.strModemIni);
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

void Installa_SceltaLingua(std::function<QString()> scegli) { agganci().scegliLingua = std::move(scegli); }
void Installa_TipoModem(std::function<QString(const QString&)> tipo) { agganci().tipoModem = std::move(tipo); }
void Installa_DopoLetturaSetup(std::function<void()> dopo) { agganci().dopoLettura = std::move(dopo); }

void Scrivi_Livello(int livello) { scriviTesto(kSetup, "Livello", numero(livello)); }

namespace {
// Resets the variables only: the installed hooks stay in place, and the settings file is not
// touched.
const RegistraStato registraStato([] { Impostazioni().reset(); });
}  // namespace
