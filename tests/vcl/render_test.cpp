// The sample form rendered to an image in the build tree: sample-form.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "SampleForm.h"
#include "platform/qt/Host.h"

TEST(SampleForm, RendersToImage) {
  std::unique_ptr<vcl::TForm> Form(sample::CreateSampleForm());
  Form->Show();
  vcl::Application()->ProcessMessages();
  const QImage Image = Form->Host()->Widget()->grab().toImage();
  ASSERT_EQ(Image.width(), 420);
  ASSERT_EQ(Image.height(), 300);
  EXPECT_TRUE(Image.save(QStringLiteral(LOMA_VCL_OUTPUT_DIR "/sample-form.png")));
  // A three times enlarged copy, to look at single pixels.
  EXPECT_TRUE(Image.scaled(Image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(QStringLiteral(LOMA_VCL_OUTPUT_DIR "/sample-form-x3.png")));
  // The form's face is the button face of the palette.
  EXPECT_EQ(QColor(Image.pixel(416, 296)), QColor(192, 192, 192));
  Form->Hide();
}
