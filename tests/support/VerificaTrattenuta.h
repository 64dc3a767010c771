#pragma once
// The start's check of the stored codes held on its thread before it reads, until a thread waits for it
// (Attendi_VerificaCodici): what runs meanwhile runs while the check is still under way. Made before the
// check starts; its end lets the check go, waits for it and takes the hooks back. Given a file, the held check
// keeps it open, as the check's own read does while it runs.

#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"

#include <QString>
#include <future>
#include <optional>

namespace testsupport {

class VerificaTrattenuta {
public:
    explicit VerificaTrattenuta(const QString& tieneAperto = QString())
    {
        Prima_VerificaCodici() = [aperta = aperta_, tieneAperto, this] {
            std::optional<platform::db::Database> db;
            if (!tieneAperto.isEmpty()) db.emplace(tieneAperto, platform::db::OpenMode::Existing);
            aperto_.set_value();
            aperta.wait();
        };
        Attesa_VerificaCodici() = [this] {
            libera();
            atteso_ = true;
        };
    }
    ~VerificaTrattenuta()
    {
        libera();
        Attendi_VerificaCodici();
        Prima_VerificaCodici() = nullptr;
        Attesa_VerificaCodici() = nullptr;
    }
    VerificaTrattenuta(const VerificaTrattenuta&) = delete;
    VerificaTrattenuta& operator=(const VerificaTrattenuta&) = delete;
    // A thread waited for the check.
    bool atteso() const { return atteso_; }
    // The check is held (with its file open, when given one).
    void attendiTrattenuta() { trattenuta_.wait(); }

private:
    void libera()
    {
        if (liberata_) return;
        liberata_ = true;
        via_.set_value();
    }
    std::promise<void> via_;
    std::promise<void> aperto_;
    std::shared_future<void> trattenuta_ = aperto_.get_future().share();
    std::shared_future<void> aperta_ = via_.get_future().share();
    bool liberata_ = false;
    bool atteso_ = false;
};

}  // namespace testsupport
