#pragma once

#include "toolkit/writeresult.h"

#include <functional>

class QIODevice;
class QPageSize;
class QSize;
class QString;
class TCanvas;

// Writing pages drawn through the abstract canvas as a PDF.

// The paper of the system's locale: Letter where US measures are used, else A4.
QPageSize localpaper();
// The paper's width and height in tenths of a millimetre, as a page drawn on
// it by printpdf measures it.
QSize papersize(const QPageSize& paper);

// Draws one page onto a blank sheet; the canvas is in tenths of a millimetre,
// width and height give the sheet's size.
using TDrawPage = std::function<void(TCanvas& canvas, int page, int width, int height)>;
// Asked after each page with the number written so far; false stops the work.
using TPageProgress = std::function<bool(int written)>;

// Writes pages portrait pages of the given paper to device, with their text as
// real text. Says it was cancelled when progress stopped it, and failed when
// the PDF engine could not start or finish the document; in both cases the
// device holds no finished document.
TWriteResult printpdf(QIODevice& device, const QPageSize& paper, const QString& title, int pages,
              const TDrawPage& draw, const TPageProgress& progress);
