// The parts loaded when first needed: found from a binary of the build tree (the e-mail tests use
// the mail module), and a missing module or entry told rather than crashing the caller.
#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <string>

#include "common/ui/optional_module.h"
#include "common/ui/sound_output.h"

using namespace quiz::ui;

class OptionalModuleTest : public QObject {
  Q_OBJECT
 private slots:
  void theSoundModuleGivesItsEntry() {
    std::string error;
    void* entry = moduleEntry(kSoundModule, kMakeSoundOutput, &error);
    QVERIFY2(entry != nullptr, error.c_str());
    // A second look finds the module already loaded.
    QCOMPARE(moduleEntry(kSoundModule, kMakeSoundOutput), entry);
    // A player where the machine has an audio device; none (and no complaint) where it has not.
    std::unique_ptr<SoundOutput> player(reinterpret_cast<MakeSoundOutput>(entry)());
    if (player) player->play(QStringLiteral(QUIZ_FIXTURES_DIR "/no-such-sound.wav"));
  }

  void aMissingModuleOrEntryIsTold() {
    std::string error;
    QVERIFY(moduleEntry("quiz_no_such_part", "anything", &error) == nullptr);
    QVERIFY2(error.find("libquiz_no_such_part.so was not found") != std::string::npos, error.c_str());
    error.clear();
    QVERIFY(moduleEntry(kSoundModule, "no_such_entry", &error) == nullptr);
    QVERIFY(!error.empty());
  }
};

QTEST_MAIN(OptionalModuleTest)
#include "optional_module_test.moc"
