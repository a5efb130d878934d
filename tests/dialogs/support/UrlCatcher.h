#pragma once
// Catches the addresses the program asks the desktop to open.
#include <QList>
#include <QObject>
#include <QUrl>

class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    TUrlCatcher();
    ~TUrlCatcher() override;
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};
