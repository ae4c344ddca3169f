// Output into the console window: placed into the cell model as it is
// written, shown at each flush (which comes before every wait for a key).
#pragma once

#include "backend/core/screen.h"
#include "cell_presenter.h"
#include "output_sink.h"

namespace matice::windows {

class ConsoleScreen final : public OutputSink {
 public:
  explicit ConsoleScreen(CellPresenter presenter)
      : presenter_(std::move(presenter)), model_(presenter_.NewModel()) {}

  void Write(std::string_view bytes) override { model_.Write(bytes); }
  void Clear() override {
    model_.Clear();
    presenter_.Clear();
  }
  void Flush() override;
  void FlushAll() override { Flush(); }
  void AfterErrorReport() override { reported_ = true; }

 private:
  CellPresenter presenter_;
  Screen model_;
  // The report stands below the program's last output, with the console's
  // cursor after it, where whatever runs next goes on: a flush would put the
  // cursor back to where the report began.
  bool reported_ = false;
};

}  // namespace matice::windows
