#pragma once
// The backup set: a folder holding copies of the databases of the data folder, the list file "Backup.$$$"
// (one line, the plain list of base names each followed by "|", through Codifica_Testo) and the manifest
// "Backup.sha256", which gives the size and SHA-256 of every other file of the set. A set is written into a
// temporary folder and renamed only when complete; a reader trusts nothing it has not checked against the
// manifest, and takes only files named by the list under names it has validated. A set made where access
// codes are stored also holds the key that reads them, wrapped under the operator's passphrase
// (ChiaveInsieme.h); sets of older versions held it in the clear ("CodiciAccesso.key"), and still restore.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

inline const QString kFileElenco = QStringLiteral("Backup.$$$");
inline const QString kFileManifesto = QStringLiteral("Backup.sha256");
// The mark of a set being written: the first file of its folder and the last to go, before the folder takes
// its final name. A folder holding it is an unfinished set, whatever the folder is called; while a backup
// writes the set it holds a lock on the mark, so that one left by a backup that died can be told apart.
inline const QString kFileInScrittura = QStringLiteral("Backup.incompleto");

// The heads of the plain list: a backup set's, the safety copy's (the same names in another order), and
// the list a reader builds for a set without list file from the set's registry. Sets of older versions
// have the ten names without the templates of the later models; their heads are read all the same.
inline const QString kTestaBackup = QStringLiteral(
    "ANAGRAF|SISTEMA|KEST|LIRNE|LIRNI|DORVMAXI|DORVMINI|LIRNA|TUVIO|PASK|PASQ|ALLARMI|EVENTI|OPERAZ|");
inline const QString kTestaSicurezza = QStringLiteral(
    "ANAGRAF|ALLARMI|EVENTI|KEST|LIRNE|LIRNI|DORVMAXI|DORVMINI|LIRNA|TUVIO|PASK|PASQ|OPERAZ|SISTEMA|");
inline const QString kTestaSenzaElenco = QStringLiteral("ANAGRAF|ALLARMI|EVENTI|OPERAZ|SISTEMA|");

// The file of the data folder a list token names ("ANAGRAF" -> "Anagraf.mdb", "00000012" -> "00000012.mdb",
// "ALL00000012" -> "ALL00000012.mdb"), matched without regard to case; "" for any other token, so that no
// text of a set can name a path outside the data folder or a file the program does not own.
QString File_DiVoce(const QString& voce);
// The tokens of a plain list (without their "|"); a list that does not end with "|" has a last token anyway.
QStringList Voci_Elenco(const QString& elenco);
// The entry of one installation in a set with list file: code, "|ALL", code, "|".
QString Voce_Impianto(const QString& codice);
// The installations of a plain list from `inizio` (0-based) on: where each entry starts, how long it is and
// its code. An entry is the code's token and, right after it, the token of its alarm history when the list
// names one, so that a list that names only what a folder holds (the safety copy's) is walked as one that
// names both files of every installation.
struct VoceImpianto {
    int inizio = 0;
    int lunghezza = 0;
    QString codice;
};
std::vector<VoceImpianto> Voci_Impianti(const QString& elenco, int inizio);

// First entry position (1-based, as the list layouts count) and entry length of the two layouts. With a
// list file the first entry follows the head, whatever its length (Testa_Elenco).
struct FormatoElenco {
    bool booConElenco = true;
    int primo = 74;
    int passo = 21;
};
inline constexpr FormatoElenco kFormatoConElenco{true, 74, 21};
inline constexpr FormatoElenco kFormatoSenzaElenco{false, 39, 9};
// The length of a list's head: the names before its first installation code.
int Testa_Elenco(const QString& elenco);

// Removes the first occurrence of `nome` followed by "|" (case-insensitive when asked); false when absent.
bool Spunta_Voce(QString& elenco, const QString& nome, bool senzaMaiuscole);

// One file of the set as the manifest gives it.
struct VoceManifesto {
    QString nome;
    qint64 dimensione = 0;
    QByteArray sha256;  // 32 bytes
};

// Copies a file whole and to disk (flushed and synced), replacing `destinazione`; returns what the manifest
// keeps of the copy, computed from the bytes written. Throws platform::PlatformError (53 missing source,
// 61 a write that could not be completed, 75 any other failure). The copy is readable by its owner alone.
VoceManifesto Copia_File(const QString& origine, const QString& destinazione);
// Size and SHA-256 of a file. Throws platform::PlatformError (53 when missing).
VoceManifesto Impronta_File(const QString& percorso);
// Writes a file whole and to disk. Throws platform::PlatformError.
void Scrivi_FileSincronizzato(const QString& percorso, const QByteArray& contenuto);

// Writes the list file and then the manifest of every file of `cartella` (the list file included).
void Scrivi_ElencoEManifesto(const QString& cartella, const QString& elenco);

// What a reader found in a set folder: the plain list and its layout, and the files it may copy, each under
// the set's own name and the data folder's name it goes to.
struct InsiemeLetto {
    bool valido = false;
    QString errore;            // why the set is refused (the operator reads it; it names no secret)
    FormatoElenco formato;
    QString elenco;            // the plain list
    bool conManifesto = false;
    struct File {
        QString nelSet;        // name in the set folder
        QString neiDati;       // name in the data folder
        QByteArray sha256;     // as the manifest gives it (empty for a set without manifest)
    };
    std::vector<File> file;    // every database the list names and the folder holds, in list order
    File chiave;               // an older set's access-code key in the clear (nelSet "" when it holds none)
    QByteArray chiaveAvvolta;  // the set's access-code key wrapped under a passphrase (empty when none)
    QStringList mancanti;      // names of the list whose file the folder lacks
    // The file of the set for a data-folder name ("" when the set has none).
    QString Nel_Set(const QString& neiDati) const;
};

// An older set's key in the clear (checked against the manifest); empty when the set holds none. The caller
// wipes the bytes. Throws platform::PlatformError.
QByteArray Leggi_ChiaveDalSet(const QString& origine, const InsiemeLetto& insieme);

// Copies a file of the set into `destinazione`, refusing it (3343) when what was read is not what the
// manifest gave when the set was checked.
void Copia_DalSet(const QString& origine, const InsiemeLetto::File& f, const QString& destinazione);

// Reads and checks the set in `cartella`. A folder holding the mark of a set being written is refused. With a
// list file: the list must decode and name only valid
// tokens, the manifest must be there and name only valid files, every file it names must have its size and
// SHA-256, every database of the folder must be in it, and every database must pass the integrity check.
// Without a list file (an older set) the list is built from the set's registry, the database and alarm
// history of every installation it names must be there, and every database must pass the integrity check. A set that fails any check is refused whole (valido false, errore says why).
// Without `verificaDatabase` a set with list file is checked without the integrity check of its databases:
// the read-back of a copy whose databases are the data folder's own bytes, damage included.
InsiemeLetto Leggi_Insieme(const QString& cartella, bool verificaDatabase = true);
// Whether the folder holds the mark of a set being written (any letter case).
bool In_Scrittura(const QString& cartella);
// Whether the folder holds a list file (a file matching "*.$$$").
bool Ha_FileElenco(const QString& cartella);
// The database files of a folder ("*.mdb", any case), by name.
QStringList Database_DellaCartella(const QString& cartella);
