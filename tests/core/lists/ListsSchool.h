#pragma once
// A small school for the list searches: four students of body K, one with an
// empty book, one whose latest line is a skip-grade line, and a book of
// another body for one of them. In file-name order (the table order):
// 0 佐藤陽菜 (empty), 1 加藤大輝, 2 田中一郎, 3 青木さくら.
#include "core/store/StoreTestSupport.h"

namespace kalvora::test {

struct ListsSchool : StoreStation {
  ListsSchool() {
    Put(BookOf(Student("佐藤陽菜", "2007. 1. 9")), "");
    Put(BookOf(Student("加藤大輝", "2005.11.23")),
        SjLines({"2024. 5.10 11:00\t初段\t100\t合格\t　",
                 "2024. 5.31 11:00\t二段\t20\t　\t　"}));
    Put(BookOf(Student("田中一郎", "2008. 2. 2")),
        SjLines({"2024. 5.12  9:00\t１５級\t70\t合格\t　",
                 "2024. 5.15 10:00\t１２級\tJP0\t　\t　"}));
    Put(BookOf(Student("青木さくら", "2006. 4. 1")),
        SjLines({"2024. 4. 1  9:00\t１５級\tCR0\t　\t　",
                 "2024. 5.10 10:00\t１５級\t80\t合格\t　",
                 "2024. 5.20 10:00\t１４級\t90\t合格\t済",
                 "2024. 6. 1 10:00\t１３級\t50\t　\t　"}));
    // The same student under another body: listed once, with the lines of body K.
    Put(Book("DBMM青木さくら2006_ 4_ 1.dat"), SjLines({"2023. 1. 1  0:00\tx\tCR0\t　\t　"}));
  }
};

}  // namespace kalvora::test
