// Every sentence the window shows is marked for translation: under a translation that wraps
// each one in brackets, no text of the main window, the copies window, the import preview or the
// merge question is left bare. What is the collection's own (a toy's name, a value typed, a
// file's name) is not a sentence and is left out of the look.
#include "FormFixture.h"
#include "StoreHere.h"
#include "window/CopiesWindow.h"
#include "window/DetailsAccess.h"
#include "window/ImportWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

using namespace store;

namespace {

// Every sentence, in every room's context, "[" + itself + "]".
class Bracketing : public QTranslator {
  public:
    QString translate(const char*, const char* source, const char*, int) const override {
        return source && *source ? u'[' + QString::fromUtf8(source) + u']' : QString();
    }
    bool isEmpty() const override { return false; }
};

// A text a translation would change: one with words in it, but for the names of the program
// and its maker, the same in every language.
bool HasWords(const QString& text) {
    if (text == QLatin1String("Plushkeep") || text == QLatin1String("Tarnwick")) return false;
    for (QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// The texts of root and what it holds that a person reads, each with where it was found; those
// of the checklist's slots (the toys' names) left out.
QStringList Bare(QWidget* root) {
    QStringList bare;
    auto look = [&](const QObject* where, const QString& what, const QString& text) {
        if (HasWords(text) && !text.startsWith(u'['))
            bare << QStringLiteral("%1 %2: %3").arg(where->objectName(), what, text);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("lblDisplay(")) ||
            name.startsWith(QLatin1String("Check1(")))
            continue;
        if (w->isWindow() && w != root) continue; // a window of its own is looked at by itself
        look(w, QStringLiteral("tool tip"), w->toolTip());
        look(w, QStringLiteral("accessible name"), w->accessibleName());
        look(w, QStringLiteral("accessible description"), w->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(w)) look(w, QStringLiteral("text"), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            look(w, QStringLiteral("text"), button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            look(w, QStringLiteral("title"), group->title());
        if (auto* line = qobject_cast<QLineEdit*>(w))
            look(w, QStringLiteral("placeholder"), line->placeholderText());
        if (auto* menu = qobject_cast<QMenu*>(w)) look(w, QStringLiteral("title"), menu->title());
        // The import preview's table is headed by the sheet's own first row.
        if (auto* table = qobject_cast<QTableWidget*>(w); table && name != u"Preview")
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* h = table->horizontalHeaderItem(c))
                    look(w, QStringLiteral("heading"), h->text());
    }
    for (const QAction* a : root->findChildren<QAction*>())
        if (!a->isSeparator() && !a->text().isEmpty()) {
            const QString text = a->text();
            if (HasWords(text) && !text.startsWith(u'['))
                bare << QStringLiteral("action %1: %2").arg(a->objectName(), text);
        }
    return bare;
}

struct Fixture : FormFixture {
    Fixture() : FormFixture(Toys(138)) {}
};

// With PLUSHKEEP_GRAB_DIR set, the window as drawn under the translation is kept there as
// NAME.png, to be looked at.
void Grab(QWidget* window, const char* name) {
    const QString dir = qEnvironmentVariable("PLUSHKEEP_GRAB_DIR");
    if (!dir.isEmpty())
        QVERIFY(window->grab().save(
            QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&bracketing_)); }
    void init() { window::SetStoreMaker(StoreHere); }
    void cleanup() {
        window::SetStoreMaker(nullptr);
        CheckNoUnscriptedBoxes();
    }

    void theMainWindow() {
        Fixture f;
        f.clickName(3);
        const QStringList bare = Bare(f.form.get());
        // The caption is the data file's name and the toy's: no sentence.
        QCOMPARE(f.form->windowTitle(), QStringLiteral("beanie.ty:  Toy 3"));
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
        Grab(f.form.get(), "main-window");
        // Record 0's label, made before any translation was installed, is translated too.
        QCOMPARE(f.page.lblDisplay(0)->text(), QStringLiteral("[Version 1.0]"));
    }

    void theCopiesWindow() {
        Fixture f;
        f.clickName(3);
        f.page.Command(QStringLiteral("CopiesAndPhotos"))->trigger();
        auto* copies = f.form->findChild<window::CopiesWindow*>(QStringLiteral("CopiesWindow"));
        QVERIFY(copies);
        QVERIFY(copies->windowTitle().startsWith(u'['));
        QStringList bare = Bare(copies);
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
        // With a copy chosen, its boxes and its ledger's (the toy not ticked for it).
        f.prompt.next(Answer::No);
        copies->AddCopyButton->click();
        QCOMPARE(f.prompt.pending(), 0);
        QVERIFY2(f.prompt.shown.last().text.startsWith(u'['),
                 qPrintable(f.prompt.shown.last().text));
        bare = Bare(copies);
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
        Grab(copies, "copies");
    }

    void theImportPreview() {
        Fixture f;
        f.prompt.openFrom = f.dir.file(QStringLiteral("my sheet.csv"));
        ScratchDir::write(f.prompt.openFrom, "Name;Cost;Qty\nToy 3;12,50;\nToy 4;;2\n");
        f.page.Command(QStringLiteral("ImportSpreadsheet"))->trigger();
        auto* preview = f.form->findChild<window::ImportWindow*>(QStringLiteral("ImportWindow"));
        QVERIFY(preview);
        QVERIFY(preview->windowTitle().startsWith(u'['));
        QStringList bare = Bare(preview);
        // The row of the meanings is headed by a word; the sheet's rows by their numbers.
        auto* table = preview->findChild<QTableWidget*>(QStringLiteral("Preview"));
        QVERIFY(table && table->verticalHeaderItem(0));
        if (!table->verticalHeaderItem(0)->text().startsWith(u'['))
            bare << QStringLiteral("Preview row heading: ") + table->verticalHeaderItem(0)->text();
        // Each column's meaning, as offered.
        for (QComboBox* choice : preview->findChildren<QComboBox*>())
            for (int i = 0; i < choice->count(); ++i)
                if (!choice->itemText(i).startsWith(u'['))
                    bare << QStringLiteral("%1 item: %2")
                                .arg(choice->objectName(), choice->itemText(i));
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
        Grab(preview, "import-preview");
        preview->CancelButton->click();
    }

    void theMergeQuestion() {
        // A sync tool's copy in which another computer priced toy 2, and both priced toy 4.
        FormFixture f(FormFixture::NotStarted);
        QList<CollectionRecord> base = Toys(137), mine, theirs;
        base[3].MarketPrice = 5;
        mine = theirs = base;
        mine[3].MarketPrice = 7;
        theirs[1].MarketPrice = 12;
        theirs[3].MarketPrice = 6;
        QDir().mkdir(f.dir.file(QStringLiteral("beanie-backups")));
        auto bytes = [](const QList<CollectionRecord>& records) {
            QByteArray b;
            for (const CollectionRecord& r : records)
                b += ScratchDir::recordBytes(r);
            return b;
        };
        ScratchDir::write(QStringLiteral("beanie-backups/beanie-2026-12-01.ty"), bytes(base));
        ScratchDir::write(QStringLiteral("beanie.ty"), bytes(mine));
        ScratchDir::write(QStringLiteral("beanie.sync-conflict-20261219-101010-ABCDEFG.ty"),
                          bytes(theirs));
        QString title, label;
        f.prompt.choose = [&](const QString& t, const QString& l, const QStringList& items) {
            title = t;
            label = l;
            return items.value(0);
        };
        f.prompt.next(Answer::Yes).told();
        QVERIFY(f.start());
        QCoreApplication::processEvents(); // the merge is offered after the first paint
        QCOMPARE(f.prompt.pending(), 0);
        QCOMPARE(f.prompt.shown.size(), 2);
        for (const PromptRequest& r : f.prompt.shown) {
            QVERIFY2(r.text.startsWith(u'['), qPrintable(r.text));
            QVERIFY2(!HasWords(r.title) || r.title.startsWith(u'['), qPrintable(r.title));
        }
        // Its headings are sentences of their own, each translated.
        QVERIFY2(f.prompt.shown[0].text.contains(
                     QLatin1String("[\n\nChanged on one side only, and taken from it:\n]")),
                 qPrintable(f.prompt.shown[0].text));
        QVERIFY2(title.startsWith(u'[') && label.startsWith(u'['), qPrintable(title + label));
        for (const QString& item : f.prompt.offered)
            QVERIFY2(item.startsWith(u'['), qPrintable(item));
    }

  private:
    Bracketing bracketing_;
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
