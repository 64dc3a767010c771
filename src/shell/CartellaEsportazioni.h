#pragma once
// The exports folder, where every save dialog of the program opens (the exports of the lists and the print
// files alike), and the extension a typed file name gets: a list saved by the operator goes outside the
// program's data, into the documents folder (made when missing) or the folder the operator saved into last
// during this session.

#include <QString>

// The folder the next export is proposed in.
QString Cartella_Esportazioni();
// An export was written to `percorso`: its folder is proposed next time.
void Ricorda_Esportazione(const QString& percorso);
// `percorso` with `estensione` (".txt", ".db") added when the file name has no extension of its own.
QString Con_Estensione(const QString& percorso, const QString& estensione);
