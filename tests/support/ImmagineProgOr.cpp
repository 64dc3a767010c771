#include "support/ImmagineProgOr.h"

namespace testsupport {

namespace {
QByteArray b(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
int at(const QByteArray& r, int i) { return i < r.size() ? static_cast<unsigned char>(r.at(i)) : -1; }
}  // namespace

void Aggiungi_DownloadProgOr(PanelImage& image)
{
    auto& d = image.downloads;
    d[101] = [](PanelImage& im, const QByteArray& r) { im.set(b(55), r.mid(1)); };   // general data
    d[100] = [](PanelImage& im, const QByteArray& r) { im.set(b(45), r.mid(1)); };   // week types
    // Entities (count, then records) and rounds: the frame's first record names its first group.
    d[70] = [](PanelImage& im, const QByteArray& r) { im.set(b(41) + r.mid(2, 1), r.mid(1)); };
    d[71] = [](PanelImage& im, const QByteArray& r) { im.set(b(42) + r.mid(1, 1), r.mid(1)); };
    // Technological and access-control groups: the parameter byte is the frame's first group.
    d[72] = [](PanelImage& im, const QByteArray& r) { im.set(b(43) + r.mid(1, 1), r.mid(2)); };
    d[99] = [](PanelImage& im, const QByteArray& r) { im.set(b(44) + r.mid(1, 1), r.mid(2)); };
    d[75] = [](PanelImage& im, const QByteArray& r) { im.set(b(46) + r.mid(1, 1), r.mid(1)); };  // exceptions
    // Command lists: entity and day type, entity, day; the request's last parameter is 1.
    d[78] = [](PanelImage& im, const QByteArray& r) { im.set(b(38) + b(at(r, 3)) + b(at(r, 4)) + b(1), r.mid(1)); };
    d[77] = [](PanelImage& im, const QByteArray& r) { im.set(b(36) + b(at(r, 3)) + b(1), r.mid(1)); };
    d[76] = [](PanelImage& im, const QByteArray& r) { im.set(b(102) + b(at(r, 4)) + b(1), r.mid(1)); };
}

void Imposta_ConfigProgOr(PanelImage& image, int enti, int comandi, int giorni)
{
    image.set(b(40), b(enti) + b(comandi) + b(giorni));
}

}  // namespace testsupport
