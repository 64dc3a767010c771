#pragma once
// The drive, folder and file lists of the archive dialog and of the log-size panel. A "drive" here is a
// mounted volume (its root folder); the folder list shows the current folder's path above its sub-folders
// (".." first), and a double click or Enter opens one; the file list shows the files of a folder that match
// a pattern.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <functional>

class QLabel;

class ListaUnita : public QComboBox {
public:
    ListaUnita(QWidget* padre, const char* nome);
    // Refills the list with the root folder and the mounted volumes, keeping `radice` chosen when present.
    void Aggiorna();
    QString Radice() const;                      // the chosen volume's root folder
    void Imposta_Radice(const QString& cartella);  // chooses the volume that holds `cartella`
};

class ListaCartelle : public QListWidget {
public:
    ListaCartelle(QWidget* padre, const char* nome);
    QString Percorso() const { return percorso_; }
    // Opens a folder: false (nothing changes) when it is not a readable folder.
    bool Imposta_Percorso(const QString& cartella);
    // Called after every change of the folder.
    void Al_Cambio(std::function<void()> azione) { cambio_ = std::move(azione); }
    // The label that shows the path (owned by the caller's layout).
    QLabel* Etichetta() const { return etichetta_; }

private:
    void apri(QListWidgetItem* voce);
    QString percorso_;
    QLabel* etichetta_;
    std::function<void()> cambio_;
};

class ListaFile : public QListWidget {
public:
    ListaFile(QWidget* padre, const char* nome);
    void Imposta_Cartella(const QString& cartella);
    void Imposta_Schema(const QString& schema);  // "*.*" every file
    void Aggiorna();
    QString Cartella() const { return cartella_; }
    QString Schema() const { return schema_; }
    QStringList Nomi() const;

private:
    QString cartella_;
    QString schema_ = QStringLiteral("*.*");
};
