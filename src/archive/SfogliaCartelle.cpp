/*
 * Fills three list widgets from the file system on request and keeps no watch on it, so a later
 * change on disk shows only after another refill. The volume and file lists rebuild through their
 * Aggiorna; the folder list rebuilds in Imposta_Percorso, which callers and its own activation
 * handler share. Nothing here links the lists to each other: the folder list announces a move
 * through its callback.
 */
#include "archive/SfogliaCartelle.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStorageInfo>

ListaUnita::ListaUnita(QWidget* padre, const char* nome) : QComboBox(padre)
{
    setObjectName(QLatin1String(nome));
    Aggiorna();
}

void ListaUnita::Aggiorna()
{
    // Read before clear() empties the box. On the constructor's call it is an empty string, which
    // matches nothing, so the first entry is taken.
    const QString scelta = Radice();
    QStringList radici{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !radici.contains(v.rootPath())) radici << v.rootPath();
    std::sort(radici.begin(), radici.end());
    // Listeners do not hear the refill, even when the chosen volume is gone and the first entry
    // takes its place.
    blockSignals(true);
    clear();
    addItems(radici);
    const int i = int(radici.indexOf(scelta));
    setCurrentIndex(i >= 0 ? i : 0);
    blockSignals(false);
}

QString ListaUnita::Radice() const { return currentText(); }

void ListaUnita::Imposta_Radice(const QString& cartella)
{
    const QString radice = QStorageInfo(cartella).rootPath();
    int i = findText(radice);
    // A volume mounted since the last fill gets one refresh; if it is still missing, the choice
    // stays as it was.
    if (i < 0) {
        Aggiorna();
        i = findText(radice);
    }
    if (i >= 0 && i != currentIndex()) setCurrentIndex(i);
}

ListaCartelle::ListaCartelle(QWidget* padre, const char* nome) : QListWidget(padre), etichetta_(new QLabel(padre))
{
    setObjectName(QLatin1String(nome));
    etichetta_->setObjectName(QLatin1String(nome) + QStringLiteral("_Percorso"));
    etichetta_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* v) { apri(v); });
}

bool ListaCartelle::Imposta_Percorso(const QString& cartella)
{
    const QFileInfo fi(cartella);
    // Tested before anything is touched, so a refusal leaves path, label and entries in step.
    if (!fi.isDir() || !fi.isReadable()) return false;
    percorso_ = QDir(fi.absoluteFilePath()).absolutePath();
    etichetta_->setText(percorso_);
    clear();
    QDir d(percorso_);
    if (!d.isRoot()) addItem(QStringLiteral(".."));
    for (const QString& sotto : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) addItem(sotto);
    // Comes last, so the callback already sees the new path and entries.
    if (cambio_) cambio_();
    return true;
}

void ListaCartelle::apri(QListWidgetItem* voce)
{
    if (!voce) return;
    // The text is read here because Imposta_Percorso clears the list, which deletes `voce`. From
    // the root the joined path has a doubled slash, which cleanPath removes: "/" and "usr" give
    // "//usr", then "/usr".
    const QString destinazione = voce->text() == QLatin1String("..") ? QFileInfo(percorso_).absolutePath()
                                                                     : percorso_ + QLatin1Char('/') + voce->text();
    Imposta_Percorso(QDir::cleanPath(destinazione));
}

ListaFile::ListaFile(QWidget* padre, const char* nome) : QListWidget(padre) { setObjectName(QLatin1String(nome)); }

void ListaFile::Imposta_Cartella(const QString& cartella)
{
    cartella_ = cartella;
    Aggiorna();
}

void ListaFile::Imposta_Schema(const QString& schema)
{
    schema_ = schema;
    Aggiorna();
}

void ListaFile::Aggiorna()
{
    clear();
    // A QDir made from an empty path means the working directory, whose files would be listed
    // here.
    if (cartella_.isEmpty()) return;
    QDir d(cartella_);
    // As a wildcard "*.*" would miss names without a dot, such as "README", so no filter is set
    // for it.
    if (schema_ != QLatin1String("*.*")) d.setNameFilters({schema_});
    addItems(d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList ListaFile::Nomi() const
{
    QStringList n;
    for (int i = 0; i < count(); ++i) n << item(i)->text();
    return n;
}
