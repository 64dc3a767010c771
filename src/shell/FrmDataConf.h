#pragma once
// The maintenance reminder's dialog: a planned service visit is due. Remind again later, show the pending
// visits, or stop reminding (until log-out, or a tick on a later day than the start).

#include "shell/Dialoghi.h"

class QLabel;
class QPushButton;
class EtichettaCliccabile;

class FrmDataConf : public DialogoModale {
    Q_OBJECT
public:
    FrmDataConf();
    // Runs the dialog over the window `chiamante`.
    static void Mostra(const QString& chiamante);

    QLabel* Label1;
    QPushButton* CmdRipeti;
    QPushButton* CmdVisualizza;
    QPushButton* CmdAnnulla;
    QLabel* PMessaggi;
    EtichettaCliccabile* PctConn;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdRipeti"); }
    void reject() override;  // Escape: as "remind again later"

private:
    void CmdRipeti_Click();
    void CmdVisualizza_Click();
    void CmdAnnulla_Click();
};
