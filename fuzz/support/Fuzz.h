#pragma once

#include <QByteArrayList>
#include <QStringList>

namespace signage {

/// Each target defines this. It fails by a sanitiser's report, an exception, a hang or `require`.
/// No input may depend on an earlier one, so that a finding can be replayed alone.
void fuzzOne(const QByteArray& input);

/// Each target defines this too: the well-formed inputs from which a run sets out. Given
/// `--seeds=FOLDER`, the program writes them there before libFuzzer reads its corpus.
QByteArrayList seeds();

/// Aborts, naming the broken promise, unless it holds.
void require(bool holds, const QString& promise);

/// Requires that no exception had to be stopped on its way to the event loop.
void requireNoEscapedException(const QStringList& stderrLines);

/// An input whose first line says where the rest of it goes.
struct AddressedInput {
    explicit AddressedInput(const QByteArray& input)
        : address(input.left(input.indexOf('\n'))), body(input.mid(address.size() + 1)) {}

    QByteArray address;
    QByteArray body;
};

} // namespace signage
