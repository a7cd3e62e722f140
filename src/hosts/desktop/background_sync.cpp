/*
 * Runs the device tool's sync as a child process and keeps the status line current from the device
 * database's sync status. A repeating look reads that status every kLookMs. It tracks whether an
 * account exists, restarts the interval timer when the account's interval changes, and arms the
 * single-shot settle timer when the change mark moves while changes are unsent. start launches the
 * process, or sets again_ if one is already running. ended rewinds mark_ to its value at start, so
 * the next look sees edits made during the sync. Apart from start's own texts, the line is redrawn
 * from the status only while no process runs.
 */
#include "hosts/desktop/background_sync.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

#include "hosts/device/device_database.h"

namespace kelvaro::platform {

BackgroundSync::BackgroundSync(device::DeviceDatabase& db, std::string device_folder,
                               QLabel& status_line)
    : db_(db), folder_(std::move(device_folder)), line_(status_line) {
    // Rich text lets show turn a kept conflict into a link. Activating any link opens the
    // conflicts folder, whatever its href.
    line_.setTextFormat(Qt::RichText);
    connect(&line_, &QLabel::linkActivated, this, [this] { open_conflicts(); });
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] { start(); });
    connect(&interval_, &QTimer::timeout, this, [this] { start(); });
    connect(&look_timer_, &QTimer::timeout, this, [this] { look(); });
    connect(&process_, &QProcess::finished, this, [this] { ended(); });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A program that cannot start gives no finished signal, so ended is called here to restart
        // the interval and look again.
        if (error == QProcess::FailedToStart) ended();
    });
    look_timer_.start(kLookMs);
    // Reading at once sets account_ before the check below, so the first sync doesn't wait for the
    // first timer tick.
    look();
    // The phone catches up with the server soon after it starts.
    if (account_) settle_.start(kSettleMs);
}

BackgroundSync::~BackgroundSync() {
    // A sync stopped at any moment loses nothing: the next one finishes its work.
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

void BackgroundSync::look() {
    device::SyncStatus status;
    // A failed read leaves every member as it was.
    if (!read_sync_status(db_, status)) return;
    const bool was_set_up = account_;
    account_ = status.account;
    if (!account_) {
        interval_.stop();
        settle_.stop();
        // A running sync keeps its "Syncing…" text until ended's look replaces it.
        if (process_.state() == QProcess::NotRunning) set_line({}, {});
        return;
    }
    // For example, 900 seconds gives 900000 ms. Restarting only when the account just appeared or
    // the interval changed keeps the 1.5 s looks from pushing the periodic sync back forever.
    const int interval_ms = static_cast<int>(status.interval_seconds * 1000);
    if (!was_set_up || interval_.interval() != interval_ms) interval_.start(interval_ms);
    // The first successful look only records the mark. Changes made before it are covered by the
    // constructor's settle start, not treated as new.
    if (!known_mark_) {
        known_mark_ = true;
        mark_ = status.change_mark;
    } else if (status.change_mark != mark_) {
        mark_ = status.change_mark;
        // A moved mark with nothing unsent, such as a sync's own writes, arms no further sync.
        if (status.unsent) settle_.start(kSettleMs);
    }
    if (process_.state() == QProcess::NotRunning) show(status);
}

void BackgroundSync::start() {
    if (!account_) return;
    if (process_.state() != QProcess::NotRunning) {
        // The request is not lost: ended re-arms the settle timer when it sees this flag.
        again_ = true;
        return;
    }
    const QString program = tool();
    if (program.isEmpty()) {
        set_line("Sync failed: kelvaro-device not found", "Sync failed: kelvaro-device not found");
        return;
    }
    again_ = false;
    settle_.stop();
    // Kept so ended can rewind mark_ to this point.
    mark_at_start_ = mark_;
    set_line("Syncing\u2026", "Syncing\u2026");
    process_.setProgram(program);
    process_.setArguments({"--device-dir", QString::fromStdString(folder_), "sync"});
    // The output is thrown away. A failure reaches the line through the error that the next status
    // read reports.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start();
}

void BackgroundSync::ended() {
    // Changes since the sync started are looked at again: the sync's own writes leave nothing
    // unsent, an edit made meanwhile does.
    mark_ = mark_at_start_;
    // Without an argument this restarts the current interval, so the next periodic sync is counted
    // from this end.
    interval_.start();
    look();
    // again_ is cleared only in start, so the sync asked for during the run starts after
    // kSettleMs.
    if (again_) settle_.start(kSettleMs);
}

void BackgroundSync::show(const device::SyncStatus& status) {
    QString text;
    if (!status.error.empty()) {
        text = "Sync failed: " + QString::fromStdString(status.error);
    } else if (status.finished > 0) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(status.finished);
        // Only a sync from today drops the date, giving "Synced at 14:05" rather than "Synced at 3
        // Mar 14:05".
        const bool today = when.date() == QDate::currentDate();
        text = "Synced at " + when.toString(today ? "HH:mm" : "d MMM HH:mm");
    }
    QString rich = text.toHtmlEscaped();
    if (!status.error.empty()) rich = "<span style=\"color: #ff9c8c\">" + rich + "</span>";
    // A conflict stays hidden once the user opened it for this sync's end time. A later sync has a
    // different finished value and shows its conflict again.
    if (!status.conflict.empty() && conflict_opened_ != status.finished) {
        const QString conflict = "conflict kept: " + QString::fromStdString(status.conflict);
        // The separator appears only when a time or error precedes the conflict.
        const QString gap = text.isEmpty() ? "" : " \u00b7 ";
        text += gap + conflict;
        rich += gap + "<a style=\"color: #ffd479\" href=\"conflicts\">" + conflict.toHtmlEscaped() +
                "</a>";
    }
    shown_finished_ = status.finished;
    set_line(text, rich);
}

void BackgroundSync::set_line(const QString& text, const QString& rich) {
    // Comparing the plain text keeps the repeated looks from rewriting the label and printing the
    // same line to the terminal again.
    if (text == text_) return;
    text_ = text;
    line_.setText(rich);
    // The status line's changes go to the terminal too, where the phone was started.
    if (!text.isEmpty()) std::fprintf(stderr, "kelvaro: %s\n", text.toUtf8().constData());
}

void BackgroundSync::open_conflicts() {
    // Records which sync's conflict was opened; the look below then redraws the line without it,
    // if no sync is running.
    conflict_opened_ = shown_finished_;
    const QString folder = QDir(QString::fromStdString(folder_)).filePath("conflicts");
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    look();
}

QString BackgroundSync::tool() const {
    // Installed beside the program, or in the build tree's tools/device; else on the PATH.
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& path :
         {here.filePath("kelvaro-device"), here.filePath("../tools/device/kelvaro-device")}) {
        const QFileInfo file(path);
        // The canonical path resolves the "../" of the build-tree candidate. If nothing is found,
        // findExecutable gives an empty string, which start reports.
        if (file.isFile() && file.isExecutable()) return file.canonicalFilePath();
    }
    return QStandardPaths::findExecutable("kelvaro-device");
}

}  // namespace kelvaro::platform
