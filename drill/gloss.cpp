/*
 * Text tests on glosses and headwords for the question draws: the part-of-speech prefix up to the
 * first full stop and whether two glosses share it, whether a gloss names a verb form and which
 * base verb, and whether a headword is capitalised or sorts between "A" and "Z".
 */
#include "drill/gloss.h"

namespace drill {

int prefixLength(const QString& gloss) {
    // indexOf gives -1 without a full stop, so the prefix length is then 0; "n. book" gives 2.
    return static_cast<int>(gloss.indexOf(QLatin1Char('.'))) + 1;
}

bool samePrefix(const QString& drawn, const QString& chooseword) {
    // Views, not copies: the distractor draws compare every row they read.
    const int k = prefixLength(drawn);
    // With a prefix length of 0 both sides are empty and compare equal.
    return QStringView(drawn).left(k) == QStringView(chooseword).left(k);
}

bool hasPosPrefix(const QString& gloss) {
    static const QString two[] = {QStringLiteral("n."), QStringLiteral("p."), QStringLiteral("v.")};
    static const QString three[] = {QStringLiteral("adj"), QStringLiteral("adv")};
    for (const QString& p : two) {
        if (gloss.left(2) == p) {
            return true;
        }
    }
    for (const QString& p : three) {
        if (gloss.left(3) == p) {
            return true;
        }
    }
    return false;
}

bool isVerbForm(const QString& gloss) {
    return gloss.endsWith(QStringLiteral("过去分词")) ||
           gloss.endsWith(QStringLiteral("现在分词")) || gloss.endsWith(QStringLiteral("过去式"));
}

QString withoutBlanks(const QString& gloss) {
    QString text = gloss;
    text.remove(QLatin1Char(' '));
    return text;
}

std::optional<QString> baseVerb(const QString& gloss) {
    const QString text = withoutBlanks(gloss);
    // p is the position after the first full stop (0 without one), q the one after 的; "v.run的过去式"
    // gives p = 2, q = 6, length 3, base "run".
    const int p = static_cast<int>(text.indexOf(QLatin1Char('.'))) + 1;
    const int q = static_cast<int>(text.indexOf(QStringLiteral("的"))) + 1;
    const int length = q - 1 - p;
    // No 的, or 的 before the full stop, leaves no base.
    if (q == 0 || length < 0) {
        return std::nullopt;
    }
    // Every blank is gone already, so the trim of the base has nothing left to do.
    return text.mid(p, length);
}

QString verbAnswerText(const QString& word, const QString& gloss) {
    return word + QLatin1Char(' ') + gloss + QStringLiteral("(vbl)");
}

bool isCapitalised(const QString& headword) {
    // Only the first character is tested, and only against ASCII A to Z.
    return !headword.isEmpty() && headword.at(0) >= QLatin1Char('A') &&
           headword.at(0) <= QLatin1Char('Z');
}

bool inCapitalRange(const QString& headword) {
    // A case-sensitive comparison: "Apple" lies in the range, "Zebra" sorts after "Z" and does
    // not.
    return QString::compare(headword, QStringLiteral("A")) >= 0 &&
           QString::compare(headword, QStringLiteral("Z")) <= 0;
}

}  // namespace drill
