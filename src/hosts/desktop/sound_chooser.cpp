/*
 * Runs a modal open-file dialog that accepts one existing file. Where KELVARO_SOUND_PREVIEW is
 * defined, it adds a Play button that plays the file under the cursor.
 */
#include "hosts/desktop/sound_chooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>

#ifdef KELVARO_SOUND_PREVIEW
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#endif

namespace kelvaro::platform {

QString choose_sound(QWidget* owner, const QString& folder, const QString& filters) {
    QFileDialog dialog(owner, QString(), folder, filters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, so that the Play button has a place in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#ifdef KELVARO_SOUND_PREVIEW
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    auto* play = new QPushButton(QFileDialog::tr("Play"), &dialog);
    play->setObjectName("play");
    play->setEnabled(false);
    // The button is added only when the dialog's layout is a grid, as a new last row spanning all
    // columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(play, grid->rowCount(), 0, 1, grid->columnCount());
    QString selected;
    QObject::connect(&dialog, &QFileDialog::currentChanged, play, [&](const QString& path) {
        // Directories and cleared selections disable Play, and any change also stops playback.
        selected = QFileInfo(path).isFile() ? path : QString();
        play->setEnabled(!selected.isEmpty());
        player.stop();
    });
    QObject::connect(play, &QPushButton::clicked, play, [&] {
        // Each click stops what is playing and starts the selected file anew.
        player.stop();
        player.setSource(QUrl::fromLocalFile(selected));
        player.play();
    });
#endif
    // Cancel or an empty selection gives an empty string; otherwise the first selected path is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace kelvaro::platform
