#include "platform/rtl/Delegate.h"

#include <gtest/gtest.h>

#include "ExpectError.h"

using namespace vcl;

namespace {

class TListener : public TObject {
 public:
  void OnA(TObject* ASender) { Seen.push_back(ASender); }
  void OnB(TObject*) {}
  int Twice(int AValue) const { return 2 * AValue; }
  std::vector<TObject*> Seen;
};

class TDerivedListener : public TListener {};

int FreeTwice(int AValue) {
  return 2 * AValue;
}
int FreeThrice(int AValue) {
  return 3 * AValue;
}

TEST(Delegates, EqualWhenObjectAndMethodAreEqual) {
  TListener A, B;
  const TNotifyEvent AOnA(&A, &TListener::OnA);
  EXPECT_EQ(AOnA, TNotifyEvent(&A, &TListener::OnA));  // the same handler assigned again
  EXPECT_NE(AOnA, TNotifyEvent(&B, &TListener::OnA));  // another object
  EXPECT_NE(AOnA, TNotifyEvent(&A, &TListener::OnB));  // another method
  const TNotifyEvent Copy = AOnA;
  EXPECT_EQ(Copy, AOnA);
  EXPECT_EQ(Copy.GetObject(), &A);

  // Unassigned delegates are equal to each other only; a nil object or method gives one.
  EXPECT_EQ(TNotifyEvent(), TNotifyEvent(nullptr));
  EXPECT_NE(TNotifyEvent(), AOnA);
  EXPECT_FALSE(TNotifyEvent(static_cast<TListener*>(nullptr), &TListener::OnA));
  EXPECT_FALSE(TNotifyEvent().GetMethod().Assigned);

  // A method declared in a base class, reached through a descendant, is the same handler.
  TDerivedListener D;
  EXPECT_EQ(TNotifyEvent(&D, &TListener::OnA), TNotifyEvent(static_cast<TListener*>(&D), &TListener::OnA));
}

TEST(Delegates, FreeFunctionsAndFunctionObjects) {
  using TIntEvent = TDelegate<int(int)>;
  EXPECT_EQ(TIntEvent(&FreeTwice), TIntEvent(&FreeTwice));
  EXPECT_NE(TIntEvent(&FreeTwice), TIntEvent(&FreeThrice));
  TListener L;
  EXPECT_NE(TIntEvent(&FreeTwice), TIntEvent(&L, &TListener::Twice));  // const member function

  int Calls = 0;
  const TIntEvent Counting([&Calls](int AValue) { return AValue + ++Calls; });
  const TIntEvent Copy = Counting;
  EXPECT_EQ(Copy, Counting);  // copies share the function object
  EXPECT_NE(TIntEvent([&Calls](int AValue) { return AValue + ++Calls; }), Counting);
  EXPECT_EQ(Copy(10), 11);
  EXPECT_EQ(Counting(10), 12);
  EXPECT_EQ(TIntEvent([](int AValue) { return -AValue; })(4), -4);
}

TEST(Delegates, CallsTheHandlerAndRefusesAnUnassignedOne) {
  TListener L;
  TObject Sender;
  const TNotifyEvent Handler(&L, &TListener::OnA);
  Handler(&Sender);
  EXPECT_EQ(L.Seen, std::vector<TObject*>{&Sender});
  EXPECT_EQ(TDelegate<int(int)>(&L, &TListener::Twice)(21), 42);
  ExpectError<EInvalidOperation>([] { TNotifyEvent()(nullptr); }, "Event handler not assigned");
}

}  // namespace
