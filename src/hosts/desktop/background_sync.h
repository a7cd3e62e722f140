#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <string>

#include "hosts/device/sync_status.h"

class QLabel;

namespace kelvaro::device {
class DeviceDatabase;
}

namespace kelvaro::platform {

// Syncs the phone's contacts with the account the device tool added, in the background: soon
// after the phone starts, every interval of the account, and a few seconds after a contact
// changed on the phone (the program's own edits or the device tool's). Each sync is a
// `kelvaro-device sync` child process, so the window never waits for the network; the program
// sees what a sync changed through the contact store's change notice. The status line shows the
// last sync's time or its error, and a conflict it kept until the user opens the conflicts
// folder (a click on the name) or the next sync ends.
class BackgroundSync : public QObject {
public:
    static constexpr int kLookMs = 1500;    // how often the device database is looked at
    static constexpr int kSettleMs = 3000;  // from a contact change to its sync

    BackgroundSync(device::DeviceDatabase& db, std::string device_folder, QLabel& status_line);
    ~BackgroundSync() override;

private:
    void look();
    void start();
    void ended();
    void show(const device::SyncStatus& status);
    // `text` as `rich` shows it (with the conflict's link).
    void set_line(const QString& text, const QString& rich);
    void open_conflicts();
    QString tool() const;

    device::DeviceDatabase& db_;
    std::string folder_;
    QLabel& line_;
    QTimer look_timer_;
    QTimer settle_;    // single shot: a change waits for the next ones before its sync
    QTimer interval_;  // the account's interval
    QProcess process_;
    bool account_ = false;
    bool known_mark_ = false;
    int64_t mark_ = 0;              // the contact changes seen
    int64_t mark_at_start_ = 0;     // ... when the running sync started
    bool again_ = false;            // a change came while a sync ran
    QString text_;                  // the status line's text, without markup
    int64_t shown_finished_ = 0;    // the end time of the sync the line shows
    int64_t conflict_opened_ = -1;  // the sync (its end time) whose conflict the user opened
};

}  // namespace kelvaro::platform
