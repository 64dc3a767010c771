/*
 * Asks for the path of a text file and returns it through Chiedi, or an empty string on Cancel.
 * The box TxtFile holds the only state: the constructor proposes a path in it, the file chooser
 * overwrites it, and Chiedi reads it after OK. No file is opened or written here.
 */
#include "archive/FrmSalvaFile.h"

#include "common/Dizionario.h"
#include "shell/CartellaEsportazioni.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmSalvaFile::FrmSalvaFile(QWidget* padre, const QString& cartella, const QString& nome)
    : DialogoModale(QStringLiteral("FrmSalvaFile"), padre)
{
    TxtFile = new QLineEdit(this);
    TxtFile->setObjectName("TxtFile");
    TxtFile->setText(QDir(cartella).filePath(nome));
    TxtFile->setMinimumWidth(420);
    CmdSfoglia = new QPushButton(QStringLiteral("..."), this);
    CmdSfoglia->setObjectName("CmdSfoglia");
    CmdOK = new QPushButton(Leggi_Dizionario(441).trimmed(), this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    CmdAnnulla = new QPushButton(Leggi_Dizionario(442).trimmed(), this);
    CmdAnnulla->setObjectName("CmdAnnulla");
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(TxtFile, 1);
    riga->addWidget(CmdSfoglia);
    colonna->addLayout(riga);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdOK);
    pulsanti->addWidget(CmdAnnulla);
    colonna->addLayout(pulsanti);
    setWindowTitle(Leggi_Dizionario(74).trimmed());

    connect(CmdSfoglia, &QPushButton::clicked, this, [this] {
        // The chooser does not ask about overwriting; FrmSistema::MnuSalva_Click puts that
        // question once, for typed and browsed paths alike.
        const QString scelto = QFileDialog::getSaveFileName(this, windowTitle(), TxtFile->text(),
                                                            QStringLiteral("Text Files (*.Txt)"), nullptr,
                                                            QFileDialog::DontConfirmOverwrite);
        if (!scelto.isEmpty()) TxtFile->setText(Con_Estensione(scelto, QStringLiteral(".txt")));
    });
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        // A blank path leaves the dialog open, with no message.
        if (!TxtFile->text().trimmed().isEmpty()) accept();
    });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });
}

QString FrmSalvaFile::Chiedi(QWidget* padre, const QString& cartella, const QString& nome)
{
    Dialogo<FrmSalvaFile> d(padre, cartella, nome);
    // The handle is tested again after the modal loop, before the box is read through it.
    if (d->Esegui() != QDialog::Accepted || !d) return {};
    const QString testo = d->TxtFile->text().trimmed();
    // A path typed by hand has not been through the browse handler, so the extension is applied
    // here too.
    return testo.isEmpty() ? testo : Con_Estensione(testo, QStringLiteral(".txt"));
}
