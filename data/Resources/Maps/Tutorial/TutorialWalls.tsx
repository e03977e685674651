<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialWalls" tilewidth="16" tileheight="16" tilecount="64" columns="8">
 <properties>
  <property name="Type" value="Wall"/>
 </properties>
 <image source="TutorialWalls.png" width="128" height="128"/>
 <tile id="0" type="Wall_0">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="1" type="Wall_1">
  <properties>
   <property name="FakeV" type="int" value="36"/>
   <property name="PosterLeft" type="int" value="32"/>
   <property name="PosterRight" type="int" value="33"/>
   <property name="ReplaceTileID" type="int" value="38"/>
  </properties>
 </tile>
 <tile id="2" type="Wall_2">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="3" type="Wall_3">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="4" type="Wall_4">
  <properties>
   <property name="FakeV" type="int" value="36"/>
   <property name="PosterLeft" type="int" value="32"/>
   <property name="PosterRight" type="int" value="33"/>
   <property name="ReplaceTileID" type="int" value="38"/>
  </properties>
 </tile>
 <tile id="5" type="Wall_5">
  <properties>
   <property name="FakeV" type="int" value="36"/>
   <property name="PosterLeft" type="int" value="32"/>
   <property name="PosterRight" type="int" value="33"/>
   <property name="ReplaceTileID" type="int" value="38"/>
  </properties>
 </tile>
 <tile id="6" type="Wall_6">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="7" type="Wall_7">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="8" type="Wall_8">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="9" type="Wall_9">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="10" type="Wall_10">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="11" type="Wall_11">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="12" type="Wall_12">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="13" type="Wall_13">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="14" type="Wall_14">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="15" type="Wall_15">
  <properties>
   <property name="FakeH" type="int" value="35"/>
   <property name="PosterUp" type="int" value="34"/>
   <property name="ReplaceTileID" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="16" type="Perimeter_0">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="17" type="Perimeter_1">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="18" type="Perimeter_2">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="19" type="Perimeter_3">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="20" type="Perimeter_4">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="21" type="Perimeter_5">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="22" type="Perimeter_6">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="23" type="Perimeter_7">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="24" type="Perimeter_8">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="25" type="Perimeter_9">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="26" type="Perimeter_10">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="27" type="Perimeter_11">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="28" type="Perimeter_12">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="29" type="Perimeter_13">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="30" type="Perimeter_14">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="31" type="Perimeter_15">
  <properties>
   <property name="NotChippable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="32" type="PosterLeft"/>
 <tile id="33" type="PosterRight"/>
 <tile id="34" type="PosterUp"/>
 <tile id="35" type="FakeWallH"/>
 <tile id="36" type="FakeWallV"/>
 <tile id="37" type="WallGapH"/>
 <tile id="38" type="WallGapV"/>
</tileset>
