// Component trees, form reading, collections and class registries against their peers, at three sizes
// a decade apart: a form of N components read (and freed) against QJsonDocument parsing (and freeing)
// the same data as JSON; N components built under one owner and freed against
// std::vector<std::unique_ptr>; a TCollection of N items filled and cleared against the same vector;
// N classes registered, looked up by name and unregistered against std::unordered_map. After the runs,
// the time of each case is printed as a ratio to its peer's.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchPairs.h"
#include "lomaunit/core/LClasses.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/FormFile.h"

namespace {

using vcl::AnsiString;

class TBenchWidget : public vcl::TComponent {
  VCL_DECLARE_COMPONENT()
 public:
  using TComponent::TComponent;
  // The names given here must match the property names that FormText writes, since the reader
  // finds the fields through them.
  static vcl::TPublished Published() {
    using namespace vcl::published;
    return {
        Property<&TBenchWidget::FCaption, &TBenchWidget::FCaption>("Caption"),
        Property<&TBenchWidget::FWidth, &TBenchWidget::FWidth>("Width").Default(0),
    };
  }
  AnsiString FCaption;
  vcl::Integer FWidth = 0;
};
VCL_IMPLEMENT_COMPONENT(TBenchWidget, vcl::TComponent, Published)

class TBenchItem : public vcl::TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()
 public:
  using TCollectionItem::TCollectionItem;
  vcl::Integer FValue = 0;
};
VCL_IMPLEMENT_COLLECTION_ITEM(TBenchItem, vcl::TCollectionItem)

struct TPeerNode {
  // One node type serves two peers: Tree_Peer fills Name, Collection_Peer fills Width.
  std::string Name;
  int Width = 0;
};

const std::vector<int> kSizes = {1000, 10000, 100000};

// Builds a root with ACount flat children. Child 7, for example, is W7 with the caption 'Item 7'
// and Width 7. FormJson has to carry the same names and values, or the two form cases no longer
// read the same data.
AnsiString FormText(int ACount) {
  AnsiString Text = "object Form: TComponent\n";
  for (int I = 0; I < ACount; ++I) {
    const std::string N = std::to_string(I);
    Text += "  object W" + N + ": TBenchWidget\n    Caption = 'Item " + N + "'\n    Width = " + N + "\n  end\n";
  }
  return Text + "end\n";
}

// The children go into a "Components" array, and the class names are written out as in the form
// text, so that both parsers meet the same fields. Indented output gives this side line breaks and
// leading spaces to skip as well.
QByteArray FormJson(int ACount) {
  QJsonArray Components;
  for (int I = 0; I < ACount; ++I) {
    const QString N = QString::number(I);
    Components.append(
        QJsonObject{{"Name", "W" + N}, {"Class", "TBenchWidget"}, {"Caption", "Item " + N}, {"Width", I}});
  }
  return QJsonDocument(QJsonObject{{"Name", "Form"}, {"Class", "TComponent"}, {"Components", Components}})
      .toJson(QJsonDocument::Indented);
}

void Form_Ours(benchmark::State& AState) {
  // The form text names the class of its components only as a string, so the class must be
  // registered before the first read. This and the building of the text stay outside the timed
  // loop.
  vcl::RegisterClass(TBenchWidget::StaticClass());
  const AnsiString Text = FormText(static_cast<int>(AState.range(0)));
  for (auto _ : AState) {
    // Root is destroyed at the end of each iteration, so freeing the whole tree is part of the
    // time.
    std::unique_ptr<vcl::TComponent> Root(vcl::TextToComponent(Text));
    benchmark::DoNotOptimize(Root.get());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

void Form_Peer(benchmark::State& AState) {
  const QByteArray Json = FormJson(static_cast<int>(AState.range(0)));
  for (auto _ : AState) {
    QJsonDocument Doc = QJsonDocument::fromJson(Json);
    // The document has three top-level keys (Name, Class, Components), so the size is 3 after a
    // successful parse. Doc is freed inside the iteration, like Root in Form_Ours.
    benchmark::DoNotOptimize(Doc.object().size());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

void Tree_Ours(benchmark::State& AState) {
  const int Count = static_cast<int>(AState.range(0));
  for (auto _ : AState) {
    auto Root = std::make_unique<vcl::TComponent>(nullptr);
    // The raw new has no matching delete because Root, passed as the owner, frees the widgets when
    // it goes at the end of the iteration.
    for (int I = 0; I < Count; ++I) (new TBenchWidget(Root.get()))->SetName("W" + std::to_string(I));
    benchmark::DoNotOptimize(Root->FindComponent("W1"));
  }
  AState.SetItemsProcessed(AState.iterations() * Count);
}

// Each node is its own heap allocation, to match one object per component. The vector starts empty
// in each iteration and reserves nothing, so its growth is timed.
void Tree_Peer(benchmark::State& AState) {
  const int Count = static_cast<int>(AState.range(0));
  for (auto _ : AState) {
    std::vector<std::unique_ptr<TPeerNode>> Root;
    for (int I = 0; I < Count; ++I) {
      Root.push_back(std::make_unique<TPeerNode>());
      Root.back()->Name = "W" + std::to_string(I);
    }
    benchmark::DoNotOptimize(Root.data());
  }
  AState.SetItemsProcessed(AState.iterations() * Count);
}

void Collection_Ours(benchmark::State& AState) {
  const int Count = static_cast<int>(AState.range(0));
  // The collection creates its items from this class record, which is what makes the cast of Add's
  // result to TBenchItem valid. It lives across iterations; Clear leaves it empty for the next
  // one.
  vcl::TCollection Items(TBenchItem::StaticClass());
  for (auto _ : AState) {
    for (int I = 0; I < Count; ++I) static_cast<TBenchItem*>(Items.Add())->FValue = I;
    Items.Clear();
  }
  AState.SetItemsProcessed(AState.iterations() * Count);
}

void Collection_Peer(benchmark::State& AState) {
  const int Count = static_cast<int>(AState.range(0));
  // The vector also outlives the iterations, and pop_back keeps its capacity, so only the first
  // iteration pays for growth.
  std::vector<std::unique_ptr<TPeerNode>> Items;
  for (auto _ : AState) {
    for (int I = 0; I < Count; ++I) {
      Items.push_back(std::make_unique<TPeerNode>());
      Items.back()->Width = I;
    }
    while (!Items.empty()) Items.pop_back();  // last first, as the collection frees them
  }
  AState.SetItemsProcessed(AState.iterations() * Count);
}

// Class records and names made once per size: registries hold records, never instances.
struct TRecords {
  std::vector<std::string> Names;
  std::vector<std::unique_ptr<vcl::TPersistentClass>> Platform;
  std::vector<std::unique_ptr<loma::TLomaClass>> Loma;
};

// Load function for the records of Records(); it reads nothing from the stream and leaves its
// second argument as it was.
loma::TLomaObject* NoLoad(loma::TStream*, void*&) {
  return nullptr;
}

// Returns the records for one size, building them on the first call. The map is static and its
// nodes do not move, so the reference stays valid while other sizes are added. The count is part
// of each name (TBenchClass1000_7, TBenchClass10000_7), which keeps names of different sizes
// distinct.
const TRecords& Records(int ACount) {
  static std::map<int, TRecords> All;
  TRecords& R = All[ACount];
  if (R.Names.empty()) {
    R.Names.reserve(ACount);
    for (int I = 0; I < ACount; ++I)
      R.Names.push_back("TBenchClass" + std::to_string(ACount) + "_" + std::to_string(I));
    // Names is complete before the first c_str() is taken, so no later growth can move a string
    // away from a pointer given to a record.
    for (const std::string& Name : R.Names) {
      R.Platform.push_back(
          std::make_unique<vcl::TPersistentClass>(Name.c_str(), vcl::TPersistent::StaticClass(), nullptr, nullptr));
      R.Loma.push_back(
          std::make_unique<loma::TLomaClass>(Name.c_str(), loma::TLomaObject::StaticClass(), nullptr, &NoLoad));
    }
    // The library's registry only grows: its records are registered once, and the runs look them up.
    for (const auto& Class : R.Loma) loma::RegisterLomaClass(Class.get());
  }
  return R;
}

// Each iteration registers, looks up and unregisters all N classes; unregistering lets the next
// iteration start from the same state. The item count is N, so the reported rate is classes per
// second, not single operations.
void Registry_Ours(benchmark::State& AState) {
  const TRecords& R = Records(static_cast<int>(AState.range(0)));
  for (auto _ : AState) {
    for (const auto& Class : R.Platform) vcl::RegisterClass(Class.get());
    for (const std::string& Name : R.Names) benchmark::DoNotOptimize(vcl::GetClass(Name));
    for (const auto& Class : R.Platform) vcl::UnRegisterClass(Class.get());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

void Registry_Peer(benchmark::State& AState) {
  const TRecords& R = Records(static_cast<int>(AState.range(0)));
  for (auto _ : AState) {
    // A new map in each iteration, with its own copies of the names as keys; building and freeing
    // it are timed.
    std::unordered_map<std::string, const vcl::TPersistentClass*> Map;
    for (const auto& Class : R.Platform) Map.emplace(Class->Name(), Class.get());
    for (const std::string& Name : R.Names) benchmark::DoNotOptimize(Map.find(Name));
    for (const auto& Class : R.Platform) Map.erase(Class->Name());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

// Records has registered the classes before the timing starts, so only lookups are measured. The
// registry also keeps the classes of sizes used earlier: in a full run in registration order the
// Registry cases have already added 1,000 + 10,000 + 100,000 = 111,000.
void LomaLookup_Ours(benchmark::State& AState) {
  const TRecords& R = Records(static_cast<int>(AState.range(0)));
  for (auto _ : AState)
    for (const std::string& Name : R.Names) benchmark::DoNotOptimize(loma::FindLomaClass(Name));
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

void LomaLookup_Peer(benchmark::State& AState) {
  const TRecords& R = Records(static_cast<int>(AState.range(0)));
  // The keys are views, so the characters behind Name() must outlive the map; the records do,
  // being held by the static map in Records.
  std::unordered_map<std::string_view, const loma::TLomaClass*> Map;
  for (const auto& Class : R.Loma) Map.emplace(Class->Name(), Class.get());
  for (auto _ : AState)
    for (const std::string& Name : R.Names) benchmark::DoNotOptimize(Map.find(Name));
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}

void Sizes(benchmark::internal::Benchmark* ABenchmark) {
  // Runs during static initialisation, from the BENCHMARK lines below. kSizes is defined above
  // them in the same source, so it is already filled; moving it below them would break that.
  for (int Size : kSizes) ABenchmark->Arg(Size);
  ABenchmark->Unit(benchmark::kMicrosecond);
}

// The function name becomes the benchmark name, which main rebuilds from the case name and "_Ours"
// or "_Peer". Rename both together, or the ratio line is silently left out.
BENCHMARK(Form_Ours)->Apply(Sizes);
BENCHMARK(Form_Peer)->Apply(Sizes);
BENCHMARK(Tree_Ours)->Apply(Sizes);
BENCHMARK(Tree_Peer)->Apply(Sizes);
BENCHMARK(Collection_Ours)->Apply(Sizes);
BENCHMARK(Collection_Peer)->Apply(Sizes);
BENCHMARK(Registry_Ours)->Apply(Sizes);
BENCHMARK(Registry_Peer)->Apply(Sizes);
BENCHMARK(LomaLookup_Ours)->Apply(Sizes);
BENCHMARK(LomaLookup_Peer)->Apply(Sizes);

}  // namespace

// After the runs, the time of each "_Ours" case as a ratio to its "_Peer" case.
int main(int argc, char** argv) {
  // A case absent from this list still runs but gets no ratio. These names contain no slash, so
  // the reporter prints the peer's name whole, as in "Form_Ours : Form_Peer". The list must be
  // complete before Main, which prints the table at the end of its run.
  for (const char* Case : {"Form", "Tree", "Collection", "Registry", "LomaLookup"})
    loma_bench::Ratio(std::string(Case).append("_Ours"), std::string(Case).append("_Peer"));
  return loma_bench::Main(argc, argv);
}
